/*
 * Checks that pressing Entrar with no password keeps the login dialog open and rejected, shows the
 * prompt label, leaves the focus on the password field, keeps the options given, and yields no
 * session.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "gui/login_window.h"
#include "gui_fixture.h"

namespace qev::test {
namespace {

TEST(LoginWindowTest, ARefusalStaysInTheWindowWithEverythingTyped) {
  // A plain TEST has no fixture, so the application must be made here before any widget exists.
  GuiApp();
  gui::ClientOptions options;
  options.operatorCode = "1";
  options.branch = "0001";
  gui::LoginWindow window(options);
  window.show();
  window.activateWindow();  // on an X server without a window manager nothing else activates it
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QPushButton* enter = nullptr;
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    // Matched with its "&" mnemonic; if several buttons match, the last one wins.
    if (button->text() == QStringLiteral("&Entrar")) enter = button;
  }
  ASSERT_NE(enter, nullptr);
  enter->click();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Rejected);
  bool said = false;
  for (QLabel* label : window.findChildren<QLabel*>()) said |= label->isVisible() && label->text() == "Informe a senha.";
  EXPECT_TRUE(said);
  auto* password = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(password, nullptr);
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  EXPECT_EQ(window.Request().operatorCode, "1");
  EXPECT_EQ(window.Request().branch, "0001");
  EXPECT_EQ(window.TakeSession(), nullptr);
}

}  // namespace
}  // namespace qev::test
