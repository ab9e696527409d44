/*
 * Puts a form's FormView in an MDI child window that is deleted on close and whose title follows
 * the view's, and sends the user's close through the form's own close handling before the view is
 * torn down.
 */
#include "gui/screen_window.h"

#include <QCloseEvent>

#include "gui/form_view.h"
#include "gui/gestures.h"

namespace qev::gui {

ScreenWindow::ScreenWindow(fw::Form& form, MirrorSet& mirrors, QWidget* parent)
    : QMdiSubWindow(parent), form_(form), view_(new FormView(form, mirrors, this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWidget(view_);
  setWindowTitle(view_->windowTitle());
  connect(view_, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
}

void ScreenWindow::closeEvent(QCloseEvent* event) {
  fw::CloseAction action = fw::CloseAction::None;
  // The close runs as a gesture on the view's mirror, and the lambda reports whether the form
  // chose a close action.
  view_->Mirror().Gesture([&] {
    action = UserClose(form_);
    return action != fw::CloseAction::None;
  });
  if (action == fw::CloseAction::None) {
    event->ignore();
    return;
  }
  // The mirror goes now: the module may free the form before this window is deleted.
  setWidget(nullptr);
  delete view_;
  view_ = nullptr;
  QMdiSubWindow::closeEvent(event);
}

}  // namespace qev::gui
