/*
 * Shows a headless form modally in a QDialog around its FormView. After each refresh the dialog
 * takes the view's title and closes once ModalResult is set. Run skips exec when a result already
 * exists. reject sets mrCancel through a gesture, so the form's handlers see it.
 */
#include "gui/form_dialog.h"

#include <QVBoxLayout>

#include "framework/ui/dispatch.h"
#include "framework/ui/results.h"
#include "gui/form_view.h"

namespace qev::gui {

FormDialog::FormDialog(fw::Form& form, MirrorSet& mirrors, QWidget* parent) : QDialog(parent), form_(form) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  view_ = new FormView(form, mirrors, this);
  column->addWidget(view_);
  setWindowTitle(view_->windowTitle());
  resize(view_->sizeHint().expandedTo(view_->minimumSizeHint()));
  view_->AfterRefresh = [this] {
    if (windowTitle() != view_->windowTitle()) setWindowTitle(view_->windowTitle());
    if (form_.ModalResult() != fw::mrNone && isVisible()) done(form_.ModalResult());
  };
}

int FormDialog::Run() {
  if (form_.ModalResult() == fw::mrNone) exec();
  // If the dialog closed without a result, Run gives mrCancel.
  return form_.ModalResult() != fw::mrNone ? form_.ModalResult() : fw::mrCancel;
}

void FormDialog::reject() {
  view_->Mirror().Gesture([this] { return fw::Dispatch([this] { form_.SetModalResult(fw::mrCancel); }); });
  // The refresh after the gesture may already have closed the dialog through done.
  if (isVisible()) QDialog::reject();
}

}  // namespace qev::gui
