#pragma once

#include <QDialog>

#include "framework/forms/form.h"

namespace qev::gui {

class FormView;
class MirrorSet;

// A headless dialog form shown modally: it stays open until the form's
// ModalResult is set (by its buttons, keys or handlers) and gives it.
class FormDialog : public QDialog {
  Q_OBJECT

 public:
  FormDialog(fw::Form& form, MirrorSet& mirrors, QWidget* parent);
  int Run();
  FormView* View() const { return view_; }
  // Escape outside the controls or the window's close button: cancelled.
  void reject() override;

 private:
  fw::Form& form_;
  FormView* view_;
};

}  // namespace qev::gui
