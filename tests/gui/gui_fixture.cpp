/*
 * Creates the one QApplication the GUI tests share, and a fixture that shows a form in its own
 * window and answers modal message boxes from a polling timer. Show builds a FormView over the
 * fixture's mirror set, waits for it to become active, refreshes every mirror and settles. The
 * destructor drops the view before settling.
 */
#include "gui_fixture.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>

namespace qev::test {

QApplication& GuiApp() {
  // argc and argv are static because QApplication keeps them for its whole life; locals would
  // dangle once GuiApp returns.
  static int argc = 1;
  static char name[] = "qev_gui_tests";
  static char* argv[] = {name, nullptr};
  // Built on the first call and never deleted, so every test reuses it; a platform already set in
  // QT_QPA_PLATFORM is kept.
  static QApplication* app = [] {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return new QApplication(argc, argv);
  }();
  return *app;
}

GuiFixture::GuiFixture() { GuiApp(); }

GuiFixture::~GuiFixture() {
  view_.reset();
  Settle();
}

gui::FormView& GuiFixture::Show(fw::Form& form, QSize size) {
  view_ = std::make_unique<gui::FormView>(form, mirrors_);
  view_->resize(size);
  view_->show();
  view_->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(view_.get()));
  mirrors_.RefreshAll();
  Settle();
  return *view_;
}

void GuiFixture::Settle() {
  // Three passes also run work that a first pass queues, and work that the second pass queues in
  // turn.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void GuiFixture::AnswerNextBox(const QString& button) {
  // Polls until the box is up (it runs inside the handler's own event loop).
  auto* timer = new QTimer();
  timer->setInterval(10);
  // The ownerless timer keeps polling until a box is active, then frees itself; no button with
  // that text rejects the box.
  QObject::connect(timer, &QTimer::timeout, timer, [this, timer, button] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    timer->stop();
    timer->deleteLater();
    boxText_ = box->text();
    boxDefault_ = box->defaultButton() ? box->defaultButton()->text() : QString();
    boxButtons_.clear();
    QAbstractButton* chosen = nullptr;
    for (QAbstractButton* b : box->buttons()) {
      boxButtons_ << b->text();
      if (b->text() == button) chosen = b;
    }
    if (chosen) {
      chosen->click();
    } else {
      box->reject();
    }
  });
  timer->start();
}

}  // namespace qev::test
