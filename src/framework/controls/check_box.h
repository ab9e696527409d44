#pragma once

#include "framework/controls/control.h"

namespace qev::fw {

// A check box (chb, dck). Changing Checked fires OnClick, as in a click,
// unless notify is No.
class CheckBox : public Control {
 public:
  using Control::Control;
  const char* KindName() const override { return "CheckBox"; }
  bool Focusable() const override { return true; }

  bool Checked() const { return checked_; }
  void SetChecked(bool checked, Notify notify = Notify::Yes);
  void UserClick() override { SetChecked(!checked_); }

 private:
  bool checked_ = false;
};

// A radio button (rbt): checking one unchecks the other radio buttons of the
// same parent. Becoming checked fires OnClick unless notify is No; the
// buttons unchecked by it fire nothing.
class RadioButton : public Control {
 public:
  using Control::Control;
  const char* KindName() const override { return "RadioButton"; }
  bool Focusable() const override { return true; }

  bool Checked() const { return checked_; }
  void SetChecked(bool checked, Notify notify = Notify::Yes);
  void UserClick() override { SetChecked(true); }

 private:
  bool checked_ = false;
};

}  // namespace qev::fw
