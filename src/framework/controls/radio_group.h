#pragma once

#include <string>
#include <vector>

#include "framework/controls/control.h"

namespace qev::fw {

// A group of captioned choices of which at most one is selected (drg, rdg).
// Changing ItemIndex fires OnClick unless notify is No.
class RadioGroup : public Control {
 public:
  using Control::Control;
  const char* KindName() const override { return "RadioGroup"; }
  bool Focusable() const override { return true; }

  std::vector<std::string> Items;
  int ItemIndex() const { return itemIndex_; }
  // -1 clears the choice; an index outside the items is a programmer error.
  void SetItemIndex(int index, Notify notify = Notify::Yes);
  void UserSelect(int index) { SetItemIndex(index); }

 private:
  int itemIndex_ = -1;
};

// A drop-down list (cbb). Setting ItemIndex from code fires nothing; a choice
// of the user fires OnClick and then OnChange.
class ComboBox : public Control {
 public:
  using Control::Control;
  const char* KindName() const override { return "ComboBox"; }
  bool Focusable() const override { return true; }

  std::vector<std::string> Items;
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  void UserSelect(int index);

 private:
  int itemIndex_ = -1;
};

// An integer edit with arrows (spe). SetValue fires OnChange unless notify is
// No; typed text keeps digits and a leading minus.
class SpinEdit : public Control {
 public:
  using Control::Control;
  const char* KindName() const override { return "SpinEdit"; }
  bool Focusable() const override { return true; }
  bool AcceptsInput() const override { return !ReadOnly; }

  int Value() const;
  void SetValue(int value, Notify notify = Notify::Yes);
  char32_t FilterKey(char32_t key) const override;
  std::string Text() const override { return typing_ ? *typing_ : text_; }
  void SetTypingPreview(std::optional<std::string> soFar) override { typing_ = std::move(soFar); }

  int MinValue = 0;
  int MaxValue = 0;  // MinValue = MaxValue = 0: no limits
  bool ReadOnly = false;

 private:
  std::optional<std::string> typing_;
};

}  // namespace qev::fw
