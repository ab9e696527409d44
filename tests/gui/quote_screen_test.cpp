// End to end: a real qev-server on a fresh demo database, the login over
// HTTP, the quote screen opened from its module library, the filter, the
// demo quotes in the list grid, and a quote altered and saved.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <QAbstractItemModel>
#include <QDir>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "core/date_time.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/keys.h"
#include "framework/dataset/client_data_set.h"
#include "framework/net/call_log.h"
#include "framework/ui/user_input.h"
#include "gui/client_session.h"
#include "gui/form_dialog.h"
#include "gui/main_window.h"
#include "gui/screen_window.h"
#include "gui/screenshot.h"
#include "gui_fixture.h"

namespace qev::test {
namespace {

QStringList warnings;

void KeepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtDebugMsg && text.startsWith(QStringLiteral("qev-client:"))) warnings << text;
}

class QuoteScreenTest : public GuiFixture {
 protected:
  void SetUp() override {
    // The build folder: QEV_BUILD_DIR, else the one this suite lies in (build/tests).
    std::filesystem::path build;
    if (const char* dir = std::getenv("QEV_BUILD_DIR"); dir && *dir) {
      build = dir;
    } else {
      build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    }
    buildDir_ = QString::fromStdString(build.string());
    const std::filesystem::path module = build / "src" / "module" / "libqev00100.so";
    if (!std::filesystem::exists(module)) GTEST_SKIP() << "the quote module libqev00100.so is not built yet";
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << "libqev00100.so cannot be loaded: " << dlerror();
    if (!dlsym(handle, "CriaLancOrcaFesta")) {
      GTEST_SKIP() << "the quote module does not export CriaLancOrcaFesta yet";
    }
    setenv("QEV_MODULE_PATH", module.parent_path().c_str(), 1);
    ASSERT_TRUE(work_.isValid());
    database_ = "sqlite:" + work_.filePath(QStringLiteral("demo.db")).toStdString();
    const QString serverExe = buildDir_ + QStringLiteral("/src/server/qev-server");
    ASSERT_EQ(QProcess::execute(serverExe, {"--db", QString::fromStdString(database_), "--init-demo"}), 0);
    // The server ends with the suite even when the suite does not end well.
    server_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    server_.start(serverExe, {"--db", QString::fromStdString(database_), "--listen", "127.0.0.1:0"});
    ASSERT_TRUE(server_.waitForStarted());
    const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)"));
    QString log;
    for (int i = 0; i < 100 && port_ == 0; ++i) {
      server_.waitForReadyRead(100);
      log += QString::fromUtf8(server_.readAllStandardError());
      if (auto match = listening.match(log); match.hasMatch()) port_ = match.captured(1).toInt();
    }
    ASSERT_NE(port_, 0) << log.toStdString();
    previousHandler_ = qInstallMessageHandler(KeepWarnings);
    warnings.clear();
  }

  void TearDown() override {
    if (previousHandler_) qInstallMessageHandler(previousHandler_);
    if (server_.state() != QProcess::NotRunning) {
      server_.terminate();
      server_.waitForFinished(10000);
    }
    unsetenv("QEV_MODULE_PATH");
  }

  gui::LoginRequest Request(const std::string& password) const {
    return {"127.0.0.1", port_, "1", password, "0001"};
  }

  QString buildDir_;
  std::shared_ptr<fw::CallLog> calls_ = std::make_shared<fw::CallLog>();
  QTemporaryDir work_;
  std::string database_;
  QProcess server_;
  int port_ = 0;
  QtMessageHandler previousHandler_ = nullptr;
};

TEST_F(QuoteScreenTest, TheFilteredListShowsTheDemoQuotes) {
  // The server's refusals point at the field to correct.
  gui::LoginRequest unknownBranch = Request("admin123");
  unknownBranch.branch = "9999";
  const struct {
    gui::LoginRequest request;
    gui::LoginError::Field field;
  } refusals[] = {{Request("senha errada"), gui::LoginError::Field::Password},
                  {unknownBranch, gui::LoginError::Field::Branch}};
  for (const auto& refusal : refusals) {
    try {
      gui::ClientSession::Open(refusal.request);
      ADD_FAILURE() << "logged in with branch " << refusal.request.branch;
    } catch (const gui::LoginError& e) {
      EXPECT_EQ(e.Where(), refusal.field) << e.what();
    }
  }
  auto session = gui::ClientSession::Open(Request("admin123"));
  session->Install(*context_);
  context_->SetSharedCallLog(calls_);
  EXPECT_EQ(context_->Login().Operador, "000000000001");
  EXPECT_EQ(context_->Login().WebPort, port_);

  gui::MainWindow window(*context_, mirrors_);
  ui_.SetMainWindow(&window);
  ui_.OnShowForm = [&](fw::Form& form) { window.ShowScreen(form); };
  ui_.SetUnattended(true);
  QStringList dialogs;
  ui_.OnModalShown = [&](gui::FormDialog& dialog) {
    fw::Form& form = dialog.View()->Form();
    dialogs << QString::fromStdString(form.ClassName());
    dialog.View()->Mirror().Gesture([&] { return fw::UserKeyDown(form, fw::VK_RETURN); });  // confirm as Enter does
    if (form.ModalResult() == fw::mrNone) dialog.reject();
  };
  window.resize(1280, 860);
  window.show();

  ASSERT_TRUE(window.OpenQuoteScreen()) << warnings.join('\n').toStdString();
  auto* screen = qobject_cast<gui::ScreenWindow*>(window.Mdi()->activeSubWindow());
  ASSERT_NE(screen, nullptr) << warnings.join('\n').toStdString();
  EXPECT_TRUE(screen->isMaximized());
  auto* grid = qobject_cast<QTableView*>(screen->View()->Mirror().WidgetOf("dbgPadrao"));
  ASSERT_NE(grid, nullptr);

  // The administrator is not bound to the branch: the filter is asked for.
  if (grid->model()->rowCount() == 0) {
    auto* filter = qobject_cast<QToolButton*>(screen->View()->Mirror().WidgetOf("sbtFiltro"));
    ASSERT_NE(filter, nullptr);
    filter->click();
    Settle();
  }
  EXPECT_FALSE(dialogs.isEmpty()) << "no filter dialog was shown";
  QAbstractItemModel* rows = grid->model();
  ASSERT_GT(rows->rowCount(), 0) << warnings.join('\n').toStdString();
  int client = -1;
  for (int c = 0; c < rows->columnCount(); ++c) {
    if (rows->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Cliente")) client = c;
  }
  ASSERT_GE(client, 0);
  QStringList clients;
  for (int r = 0; r < rows->rowCount(); ++r) clients << rows->index(r, client).data().toString();
  EXPECT_TRUE(clients.contains(QStringLiteral("Ana Paula Souza"))) << clients.join(", ").toStdString();
  EXPECT_TRUE(warnings.filter(QStringLiteral("Erro")).isEmpty()) << warnings.join('\n').toStdString();

  const QString pictures = buildDir_ + QStringLiteral("/screenshots");
  EXPECT_TRUE(gui::SaveWidgetPicture(*screen, pictures, QStringLiteral("quote-list")));

  // Alter a pending quote without a hall: a validity ahead and a new title, then confirm.
  fw::Form& form = screen->View()->Form();
  auto act = [&](const std::function<bool()>& gesture) {
    const bool done = screen->View()->Mirror().Gesture(gesture);
    Settle();
    return done;
  };
  fw::ClientDataSet* list = form.Get<fw::DBGrid>("dbgPadrao").DataSet();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->Locate("NRORCAEVENTO;NRSEQORCAEVE", {"0000000002", "00"}));
  ASSERT_TRUE(act([&] { return fw::UserClick(form.Get<fw::Control>("sbtAlterar")); }))
      << warnings.join('\n').toStdString();
  const std::string validity = DateTime::Today().AddDays(10).ToBrDate();
  std::string digits;
  for (char c : validity) {
    if (c != '/') digits += c;
  }
  act([&] { return fw::UserType(form.Get<fw::Control>("depDataValidade"), digits); });
  act([&] { return fw::UserType(form.Get<fw::Control>("dbeTitulo"), "Aniversário salvo pelo cliente"); });
  act([&] { return fw::UserClick(form.Get<fw::Control>("sbtConfirmar")); });
  const fw::CallRecord* saved = calls_->Last("SetConfirmar");
  ASSERT_NE(saved, nullptr) << warnings.join('\n').toStdString();
  EXPECT_TRUE(saved->ok) << saved->error;
  EXPECT_NE(calls_->Last("Open"), nullptr) << "the screen's lookups went to the server";
  EXPECT_EQ(list->FieldByName("DSTITUORCEVE").AsString(), "Aniversário salvo pelo cliente");
  EXPECT_EQ(list->State(), fw::DataSetState::Browse) << "saved, not sent back to edit";
  EXPECT_EQ(list->ChangeCount(), 0) << "nothing left pending";
  EXPECT_TRUE(warnings.filter(QStringLiteral("Erro")).isEmpty()) << warnings.join('\n').toStdString();

  // The entry again brings the same screen forward; after closing it, a new one opens.
  ASSERT_TRUE(window.OpenQuoteScreen());
  EXPECT_EQ(window.Mdi()->subWindowList().size(), 1);
  screen->close();
  Settle();
  EXPECT_TRUE(window.Mdi()->subWindowList().isEmpty());
  ASSERT_TRUE(window.OpenQuoteScreen());
  ASSERT_EQ(window.Mdi()->subWindowList().size(), 1);
  EXPECT_TRUE(window.Mdi()->subWindowList().front()->isMaximized());

  window.close();
  Settle();
  EXPECT_TRUE(window.Mdi()->subWindowList().isEmpty());
  ui_.OnShowForm = nullptr;
  ui_.SetMainWindow(nullptr);
  session->Logout();
}

}  // namespace
}  // namespace qev::test
