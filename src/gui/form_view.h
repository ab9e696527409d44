#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "framework/forms/form.h"
#include "gui/form_mirror.h"

namespace qev::gui {

class MirrorSet;

// A mirrored form with its menu bar: the content of a screen's window or of
// a dialog. Its window title follows the form's caption.
class FormView : public QWidget {
  Q_OBJECT

 public:
  FormView(fw::Form& form, MirrorSet& mirrors, QWidget* parent = nullptr);
  ~FormView() override;

  FormMirror& Mirror() const { return *mirror_; }
  fw::Form& Form() const { return mirror_->Form(); }
  // The form's Width and Height when it has them, else what its controls need.
  QSize sizeHint() const override;

  // Runs after each refresh of the form.
  std::function<void()> AfterRefresh;

 private:
  std::unique_ptr<FormMirror> mirror_;
};

}  // namespace qev::gui
