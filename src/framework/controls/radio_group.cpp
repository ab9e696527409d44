/*
 * Selection and value handling for radio groups, combo boxes and spin edits. Both list controls
 * check indexes the same way; RadioGroup fires OnClick on a change, while ComboBox fires only for
 * choices made by the user. SpinEdit reads its text as an integer and clamps set values to
 * optional limits.
 */
#include "framework/controls/radio_group.h"

#include <stdexcept>

#include "framework/routines/strings.h"

namespace qev::fw {

namespace {

void CheckIndex(const Control& control, int index, size_t count) {
  // -1 (no choice) is the only index allowed below zero; with 3 items the range is -1..2.
  if (index < -1 || index >= static_cast<int>(count)) {
    throw std::out_of_range("item " + std::to_string(index) + " of '" + control.Name() + "' does not exist");
  }
}

}  // namespace

void RadioGroup::SetItemIndex(int index, Notify notify) {
  CheckIndex(*this, index, Items.size());
  // Setting the same index again fires nothing.
  if (index == itemIndex_) return;
  itemIndex_ = index;
  if (notify == Notify::Yes) Click();
}

void ComboBox::SetItemIndex(int index) {
  CheckIndex(*this, index, Items.size());
  itemIndex_ = index;
  // The combo's text follows the chosen item and is emptied by -1.
  text_ = index >= 0 ? Items[static_cast<size_t>(index)] : std::string();
}

void ComboBox::UserSelect(int index) {
  CheckIndex(*this, index, Items.size());
  const bool changed = index != itemIndex_;
  SetItemIndex(index);
  // OnClick fires even when the user picks the item already chosen; OnChange fires only on a real
  // change.
  Click();
  if (changed) FireChange();
}

int SpinEdit::Value() const {
  const std::string text = Trim(Text());
  // Empty text, a lone minus and unparsable text read as MinValue; stoi reads a leading number, so
  // "12-" gives 12.
  if (text.empty() || text == "-") return MinValue;
  try {
    return std::stoi(text);
  } catch (const std::exception&) {
    return MinValue;
  }
}

void SpinEdit::SetValue(int value, Notify notify) {
  // Clamping applies only when a limit is set; with both at 0 any value is kept.
  if (MinValue != 0 || MaxValue != 0) {
    if (value < MinValue) value = MinValue;
    if (value > MaxValue) value = MaxValue;
  }
  SetText(std::to_string(value), notify);
}

char32_t SpinEdit::FilterKey(char32_t key) const {
  return (key >= U'0' && key <= U'9') || key == U'-' ? key : 0;
}

}  // namespace qev::fw
