#pragma once

#include <string>

#include "framework/controls/control.h"

namespace qev::fw {

// A menu or popup-menu item (mnu, pmn). The caption marks its accelerator
// with "&"; ShortCut is a text such as "Ctrl+L", "F2" or "Shift+Ctrl+Del".
// An item can follow a control (its toolbar button, its page): it is then
// enabled and visible exactly when that control is, and with no OnClick of
// its own a click clicks the control.
class MenuItem : public Control {
 public:
  using Control::Control;
  const char* KindName() const override { return "MenuItem"; }

  bool Enabled() const override;
  bool Visible() const override;
  void Click() override;

  void Follow(Control* control) { following_ = control; }
  Control* Following() const { return following_; }

  // Parses a shortcut text into a key code and shift state; false when malformed.
  static bool ParseShortCut(const std::string& text, int& key, unsigned& shift);
  bool MatchesShortCut(int key, unsigned shift) const;

  std::string ShortCut;
  bool Checked = false;
  bool RadioItem = false;

 private:
  Control* following_ = nullptr;
};

}  // namespace qev::fw
