#pragma once

#include "framework/controls/control.h"

namespace qev::fw {

// A push button (btn) that takes the focus when clicked (the focused field's
// exit runs first). With ModalResult set, a click also closes its modal form
// with that result.
class Button : public Control {
 public:
  using Control::Control;
  const char* KindName() const override { return "Button"; }
  bool Focusable() const override { return true; }
  void Click() override;

  int ModalResult = 0;
  bool Default = false;  // pressed by Enter in its dialog
  bool Cancel = false;   // pressed by Escape in its dialog
};

// A toolbar button (sbt): never takes the focus, so clicking it leaves the
// focused field (and its pending exit) where it is.
class SpeedButton : public Button {
 public:
  using Button::Button;
  const char* KindName() const override { return "SpeedButton"; }
  bool Focusable() const override { return false; }
};

}  // namespace qev::fw
