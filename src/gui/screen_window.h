#pragma once

#include <QMdiSubWindow>

#include "framework/forms/form.h"

namespace qev::gui {

class FormView;
class MirrorSet;

// A screen's child window in the main window. Closing it asks the form
// (FormClose); an action None keeps it open. The form itself belongs to its
// module: the window only forgets it.
class ScreenWindow : public QMdiSubWindow {
  Q_OBJECT

 public:
  ScreenWindow(fw::Form& form, MirrorSet& mirrors, QWidget* parent = nullptr);
  fw::Form& Form() const { return form_; }
  // Its form's widgets; nullptr once the window has closed.
  FormView* View() const { return view_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  fw::Form& form_;
  FormView* view_;
};

}  // namespace qev::gui
