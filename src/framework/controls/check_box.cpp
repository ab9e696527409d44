/*
 * Both setters return early when the state is unchanged, so OnClick fires only on a real change.
 */
#include "framework/controls/check_box.h"

namespace qev::fw {

void CheckBox::SetChecked(bool checked, Notify notify) {
  if (checked == checked_) return;
  checked_ = checked;
  if (notify == Notify::Yes) Click();
}

void RadioButton::SetChecked(bool checked, Notify notify) {
  if (checked == checked_) return;
  checked_ = checked;
  if (!checked) return;
  if (Parent()) {
    for (Control* sibling : Parent()->Children()) {
      auto* radio = dynamic_cast<RadioButton*>(sibling);
      // Siblings' flags are cleared directly, bypassing their setters, so they fire nothing;
      // unchecking a radio never touches its siblings.
      if (radio && radio != this) radio->checked_ = false;
    }
  }
  if (notify == Notify::Yes) Click();
}

}  // namespace qev::fw
