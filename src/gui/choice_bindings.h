#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <string>
#include <vector>

#include "framework/controls/check_box.h"
#include "framework/controls/radio_group.h"
#include "gui/control_binding.h"

namespace qev::gui {

// CheckBox: a click toggles the control (OnClick runs); the box shows its state.
class CheckBoxBinding : public ControlBinding {
 public:
  CheckBoxBinding(FormMirror& mirror, fw::CheckBox& box, QWidget* parent);

 protected:
  void RefreshState() override;

 private:
  fw::CheckBox& box_;
  QCheckBox* check_;
};

// RadioButton: the control unchecks its siblings, so Qt's exclusivity is off.
class RadioButtonBinding : public ControlBinding {
 public:
  RadioButtonBinding(FormMirror& mirror, fw::RadioButton& button, QWidget* parent);

 protected:
  void RefreshState() override;

 private:
  fw::RadioButton& button_;
  QRadioButton* radio_;
};

// RadioGroup: a titled box of radio buttons, one per item.
class RadioGroupBinding : public ControlBinding {
 public:
  RadioGroupBinding(FormMirror& mirror, fw::RadioGroup& group, QWidget* parent);
  QWidget* FocusWidget() const override;

 protected:
  void RefreshState() override;

 private:
  void Rebuild();

  fw::RadioGroup& group_;
  QGroupBox* box_;
  std::vector<QRadioButton*> buttons_;
  std::vector<std::string> items_;
};

// ComboBox: a drop-down list; a choice of the user is UserSelectItem.
class ComboBoxBinding : public ControlBinding {
 public:
  ComboBoxBinding(FormMirror& mirror, fw::ComboBox& combo, QWidget* parent);

 protected:
  void RefreshState() override;
  QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }

 private:
  fw::ComboBox& combo_;
  QComboBox* list_;
  std::vector<std::string> items_;
};

}  // namespace qev::gui
