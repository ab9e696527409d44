#pragma once

#include "framework/controls/control.h"

namespace qev::fw {

// A caption (lbl); cannot hold the focus.
class Label : public Control {
 public:
  using Control::Control;
  const char* KindName() const override { return "Label"; }

  TAlignment Alignment = TAlignment::Left;
  Control* FocusControl = nullptr;  // the control its accelerator focuses
};

}  // namespace qev::fw
