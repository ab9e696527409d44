#pragma once

// A real qev-server on a fresh demo database for the quote screen's tests:
// the login over HTTP and the screen opened from its module library.
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "gui/client_session.h"
#include "gui/main_window.h"
#include "gui/screen_window.h"
#include "gui_fixture.h"

namespace qev::test {

class QuoteScreenFixture : public GuiFixture {
 public:
  // The "qev-client:" warnings of the run (boxes answered unattended, errors).
  static QStringList& Warnings();

 protected:
  void SetUp() override;
  void TearDown() override;

  gui::LoginRequest Request(const std::string& password) const;
  // Logs in as the operator and opens the quote screen in a main window.
  // Boxes are answered unattended (and kept in Warnings()) until the test
  // turns that off to answer one itself (AnswerNextBox).
  gui::ScreenWindow* OpenScreen(const std::string& op, const std::string& password);
  // Closes the main window and logs out.
  void CloseAll();
  template <class W>
  W* Find(const std::string& name) const {
    return qobject_cast<W*>(screen_->View()->Mirror().WidgetOf(name));
  }

  QString buildDir_;
  QTemporaryDir work_;
  std::string database_;
  QProcess server_;
  int port_ = 0;
  QtMessageHandler previousHandler_ = nullptr;
  std::unique_ptr<gui::ClientSession> session_;
  std::unique_ptr<gui::MainWindow> window_;
  QPointer<gui::ScreenWindow> screen_;  // gone once its window closes
};

}  // namespace qev::test
