/*
 * Runs each quote-screen test against a real server process. SetUp finds the build folder and
 * skips when the module library is missing or lacks its entry point. It then fills a demo database
 * in a temporary folder, starts the server on a loopback port read from its log, and starts
 * collecting "qev-client:" warnings. OpenScreen logs in, installs the session in the application
 * context, wires the Qt Ui to a main window and opens the quote screen. CloseAll and TearDown undo
 * this in reverse: they drop pending edits, log out, restore the message handler and stop the
 * server.
 */
#include "quote_screen_fixture.h"

#include <dlfcn.h>
#include <sys/prctl.h>

#include <QRegularExpression>
#include <QTest>

#include "framework/controls/keys.h"
#include "framework/forms/frm_padrao.h"
#include "framework/ui/dispatch.h"
#include "framework/ui/user_input.h"
#include "gui/form_dialog.h"
#include "gui/form_view.h"
#include <csignal>
#include <cstdlib>
#include <filesystem>

namespace qev::test {

namespace {

void KeepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
  // Keeps only non-debug messages with the prefix; every message goes only here, none to the
  // previous handler.
  if (type != QtDebugMsg && text.startsWith(QStringLiteral("qev-client:"))) QuoteScreenFixture::Warnings() << text;
}

}  // namespace

QStringList& QuoteScreenFixture::Warnings() {
  static QStringList warnings;
  return warnings;
}

void QuoteScreenFixture::SetUp() {
  // The build folder: QEV_BUILD_DIR, else the one this suite lies in (build/tests).
  std::filesystem::path build;
  if (const char* dir = std::getenv("QEV_BUILD_DIR"); dir && *dir) {
    build = dir;
  } else {
    // Two levels above the test binary, as /proc/self/exe names it on Linux.
    build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  }
  buildDir_ = QString::fromStdString(build.string());
  const std::filesystem::path module = build / "src" / "module" / "libqev00100.so";
  if (!std::filesystem::exists(module)) GTEST_SKIP() << "the quote module libqev00100.so is not built yet";
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << "libqev00100.so cannot be loaded: " << dlerror();
  // A library without this symbol skips the test instead of failing it.
  if (!dlsym(handle, "CriaLancOrcaFesta")) {
    GTEST_SKIP() << "the quote module does not export CriaLancOrcaFesta yet";
  }
  // Screens load modules from the folder of the library just checked; TearDown unsets this again.
  setenv("QEV_MODULE_PATH", module.parent_path().c_str(), 1);
  ASSERT_TRUE(work_.isValid());
  database_ = "sqlite:" + work_.filePath(QStringLiteral("demo.db")).toStdString();
  const QString serverExe = buildDir_ + QStringLiteral("/src/server/qev-server");
  // Runs to completion before the server starts; a nonzero exit fails the test.
  ASSERT_EQ(QProcess::execute(serverExe, {"--db", QString::fromStdString(database_), "--init-demo"}), 0);
  // The server ends with the suite even when the suite does not end well.
  server_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
  // Port 0 lets the system pick one; the real port appears only in the server's log on stderr.
  server_.start(serverExe, {"--db", QString::fromStdString(database_), "--listen", "127.0.0.1:0"});
  ASSERT_TRUE(server_.waitForStarted());
  const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)"));
  QString log;
  // Up to 100 waits of 100 ms each; the log accumulates because the line may arrive in pieces.
  for (int i = 0; i < 100 && port_ == 0; ++i) {
    server_.waitForReadyRead(100);
    log += QString::fromUtf8(server_.readAllStandardError());
    if (auto match = listening.match(log); match.hasMatch()) port_ = match.captured(1).toInt();
  }
  ASSERT_NE(port_, 0) << log.toStdString();
  // Installed only after the server is up; TearDown puts the previous handler back.
  previousHandler_ = qInstallMessageHandler(KeepWarnings);
  Warnings().clear();
}

void QuoteScreenFixture::TearDown() {
  if (window_) CloseAll();
  if (previousHandler_) qInstallMessageHandler(previousHandler_);
  if (server_.state() != QProcess::NotRunning) {
    server_.terminate();
    server_.waitForFinished(10000);
  }
  unsetenv("QEV_MODULE_PATH");
}

gui::LoginRequest QuoteScreenFixture::Request(const std::string& password) const {
  return {"127.0.0.1", port_, "1", password, "0001"};
}

gui::ScreenWindow* QuoteScreenFixture::OpenScreen(const std::string& op, const std::string& password) {
  gui::LoginRequest request = Request(password);
  request.operatorCode = op;
  // An empty branch lets the operator's own branch apply.
  request.branch.clear();  // the operator's own
  session_ = gui::ClientSession::Open(request);
  session_->Install(*context_);
  window_ = std::make_unique<gui::MainWindow>(*context_, mirrors_);
  ui_.SetMainWindow(window_.get());
  ui_.OnShowForm = [this](fw::Form& form) { window_->ShowScreen(form); };
  ui_.SetUnattended(true);
  // Sends Enter through the mirror as a user key; a dialog that Enter leaves at mrNone is
  // rejected, so nothing waits for input.
  ui_.OnModalShown = [](gui::FormDialog& dialog) {  // the filter: confirmed as Enter does
    fw::Form& form = dialog.View()->Form();
    dialog.View()->Mirror().Gesture([&] { return fw::UserKeyDown(form, fw::VK_RETURN); });
    if (form.ModalResult() == fw::mrNone) dialog.reject();
  };
  window_->resize(1280, 860);
  window_->show();
  window_->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  // Null when the screen does not open; callers print Warnings() to show why.
  if (!window_->OpenQuoteScreen()) return nullptr;
  screen_ = qobject_cast<gui::ScreenWindow*>(window_->Mdi()->activeSubWindow());
  // The filter dialog took the activation, so it is requested again.
  window_->activateWindow();  // back from the filter dialog
  EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  Settle();
  return screen_;
}

void QuoteScreenFixture::CloseAll() {
  // Pending edits would keep the screen (and its connections to this
  // server) open for the next test: they are dropped without a question.
  if (auto* padrao = screen_ && screen_->View() ? dynamic_cast<fw::TfrmPadrao*>(&screen_->Form()) : nullptr) {
    fw::Dispatch([&] {
      fw::ClientDataSet* quote = padrao->PadraoDataSet();
      // Only an editing state has pending edits; Browse and Inactive have nothing to cancel.
      if (quote && quote->State() != fw::DataSetState::Browse && quote->State() != fw::DataSetState::Inactive) {
        quote->Cancel();
      }
    });
  }
  // The window closes while the Ui hooks are still wired; they are cleared only afterwards.
  window_->close();
  Settle();
  ui_.OnShowForm = nullptr;
  ui_.OnModalShown = nullptr;
  ui_.SetMainWindow(nullptr);
  window_.reset();
  screen_ = nullptr;
  // Logout comes after the window is gone, so no screen still uses the session.
  if (session_) session_->Logout();
  session_.reset();
}

}  // namespace qev::test
