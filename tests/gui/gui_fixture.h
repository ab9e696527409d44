#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>

#include "framework/ui/app_context.h"
#include "gui/form_view.h"
#include "gui/mirror_set.h"
#include "gui/qt_ui.h"

namespace qev::test {

// The one QApplication of the suite, on the offscreen platform unless told otherwise.
QApplication& GuiApp();

// A Qt Ui installed in an application context, and a top-level window for
// the form under test.
class GuiFixture : public ::testing::Test {
 protected:
  GuiFixture();
  ~GuiFixture() override;

  // Shows the form in a window of its own and waits until it is active.
  gui::FormView& Show(fw::Form& form, QSize size = QSize(640, 480));
  // The widget of a control, as its kind's Qt class.
  template <class W>
  W* Widget(const std::string& name) {
    return qobject_cast<W*>(view_->Mirror().WidgetOf(name));
  }
  // Lets queued work (focus gestures) run.
  static void Settle();
  // Answers the next message box by clicking the button with this text, and
  // keeps its text, its buttons and its default one.
  void AnswerNextBox(const QString& button);

  gui::MirrorSet mirrors_;
  gui::QtUi ui_{mirrors_};
  fw::ScopedAppContext context_{&ui_};
  std::unique_ptr<gui::FormView> view_;
  QString boxText_;
  QStringList boxButtons_;
  QString boxDefault_;  // the button Enter presses
};

}  // namespace qev::test
