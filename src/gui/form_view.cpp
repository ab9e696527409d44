/*
 * Wraps a form's mirror in a widget. A zero-margin column holds the mirror's root widget at an
 * 8-point font, plus the mirror's menu bar when it has one. After each refresh the window title is
 * set to the form's caption if it changed, and then AfterRefresh runs.
 */
#include "gui/form_view.h"

#include <QVBoxLayout>

namespace qev::gui {

FormView::FormView(fw::Form& form, MirrorSet& mirrors, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* root = new QWidget(this);
  // The screens were laid out in pixels for an 8-point font.
  QFont font = root->font();
  font.setPointSizeF(8);
  root->setFont(font);
  column->addWidget(root, 1);
  mirror_ = std::make_unique<FormMirror>(form, mirrors, root);
  if (QMenuBar* bar = mirror_->MenuBar()) column->setMenuBar(bar);
  setWindowTitle(ToQ(form.Caption()));
  mirror_->OnRefreshed = [this] {
    const QString title = ToQ(Form().Caption());
    if (windowTitle() != title) setWindowTitle(title);
    if (AfterRefresh) AfterRefresh();
  };
}

FormView::~FormView() { mirror_.reset(); }

QSize FormView::sizeHint() const {
  const fw::Form& form = mirror_->Form();
  QSize hint = QWidget::sizeHint();
  // A Width or Height of zero or less keeps Qt's own hint for that side. For example, Width 640
  // and Height 0 give 640 by the layout's own height.
  if (form.Width > 0) hint.setWidth(form.Width);
  if (form.Height > 0) hint.setHeight(form.Height);
  return hint;
}

}  // namespace qev::gui
