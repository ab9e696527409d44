#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <string>

#include "framework/controls/edit.h"
#include "framework/controls/memo.h"
#include "framework/controls/radio_group.h"
#include "gui/control_binding.h"

namespace qev::gui {

// Edit, MaskEdit, DateEditPlus, NumberEdit and DBEdit as a line edit. Every
// keystroke types the whole text into the control (its key filters, mask and
// OnChange run at once), so a toolbar button that takes no focus never
// misses what was typed. A mask edit gets the equivalent Qt input mask.
class EditBinding : public ControlBinding {
 public:
  EditBinding(FormMirror& mirror, fw::Edit& edit, QWidget* parent);

 protected:
  void RefreshState() override;
  QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }

 private:
  // The text the control shows (a mask edit's with its literals).
  std::string Shown() const;

  void ShowWeekDay();

  fw::Edit& edit_;
  QLineEdit* line_;
  std::string mask_;
  QLabel* weekDay_ = nullptr;  // a date edit's weekday, inside it on the right
};

// Memo and RichEdit as a plain-text editor, typed into like an edit.
class MemoBinding : public ControlBinding {
 public:
  MemoBinding(FormMirror& mirror, fw::Memo& memo, QWidget* parent);

 protected:
  void RefreshState() override;
  QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }

 private:
  fw::Memo& memo_;
  QPlainTextEdit* text_;
};

// SpinEdit as a spin box; a new value is typed into the control.
class SpinBinding : public ControlBinding {
 public:
  SpinBinding(FormMirror& mirror, fw::SpinEdit& spin, QWidget* parent);

 protected:
  void RefreshState() override;
  QPalette::ColorRole BackgroundRole() const override { return QPalette::Base; }

 private:
  fw::SpinEdit& spin_;
  QSpinBox* box_;
};

}  // namespace qev::gui
