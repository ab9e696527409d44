// End to end: a real qev-server on a fresh demo database, the login over
// HTTP, the quote screen opened from its module library, the filter, the
// demo quotes in the list grid, and a quote altered and saved.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QDir>
#include <QMdiSubWindow>
#include <QTableView>
#include <QToolButton>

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
#include "quote_screen_fixture.h"

namespace qev::test {
namespace {

class QuoteScreenTest : public QuoteScreenFixture {
 protected:
  // Bound once to the fixture's warning list, so later assertions can print it.
  QStringList& warnings = Warnings();
  // A fresh log for each test. Once it is shared with the context, the screen's server calls can
  // be looked up by name with Last and Count.
  std::shared_ptr<fw::CallLog> calls_ = std::make_shared<fw::CallLog>();
};

TEST_F(QuoteScreenTest, TheFilteredListShowsTheDemoQuotes) {
  // The server's refusals point at the field to correct.
  gui::LoginRequest unknownBranch = Request("admin123");
  // A valid password with an unknown branch, so the only refusal left is the branch.
  unknownBranch.branch = "9999";
  const struct {
    gui::LoginRequest request;
    gui::LoginError::Field field;
  } refusals[] = {{Request("senha errada"), gui::LoginError::Field::Password},
                  {unknownBranch, gui::LoginError::Field::Branch}};
  // Each request must throw LoginError naming the field. If Open returns instead, ADD_FAILURE
  // records the failure without stopping the loop.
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
  // Forms the framework shows are routed into the main window's MDI area.
  ui_.OnShowForm = [&](fw::Form& form) { window.ShowScreen(form); };
  ui_.SetUnattended(true);
  QStringList dialogs;
  // Each modal dialog is recorded by class name and confirmed with Enter through the mirror. If
  // Enter leaves no modal result, the dialog is rejected, so an unattended run never waits on a
  // modal.
  ui_.OnModalShown = [&](gui::FormDialog& dialog) {
    fw::Form& form = dialog.View()->Form();
    dialogs << QString::fromStdString(form.ClassName());
    dialog.View()->Mirror().Gesture([&] { return fw::UserKeyDown(form, fw::VK_RETURN); });  // confirm as Enter does
    if (form.ModalResult() == fw::mrNone) dialog.reject();
  };
  window.resize(1280, 860);
  window.show();

  ASSERT_TRUE(window.OpenQuoteScreen()) << Warnings().join('\n').toStdString();
  auto* screen = qobject_cast<gui::ScreenWindow*>(window.Mdi()->activeSubWindow());
  ASSERT_NE(screen, nullptr) << Warnings().join('\n').toStdString();
  // The screen opens as the active MDI sub-window, maximised.
  EXPECT_TRUE(screen->isMaximized());
  // The grid is found by its framework control name through the mirror, not by its Qt object tree.
  auto* grid = qobject_cast<QTableView*>(screen->View()->Mirror().WidgetOf("dbgPadrao"));
  ASSERT_NE(grid, nullptr);

  // The administrator is not bound to the branch: the filter is asked for.
  if (grid->model()->rowCount() == 0) {
    auto* filter = qobject_cast<QToolButton*>(screen->View()->Mirror().WidgetOf("sbtFiltro"));
    ASSERT_NE(filter, nullptr);
    filter->click();
    Settle();
  }
  // Whether the filter dialog came up on opening or through the button, at least one dialog must
  // have been shown by now.
  EXPECT_FALSE(dialogs.isEmpty()) << "no filter dialog was shown";
  QAbstractItemModel* rows = grid->model();
  ASSERT_GT(rows->rowCount(), 0) << Warnings().join('\n').toStdString();
  int client = -1;
  // The client column is found by its header text, so a change in column order does not break the
  // check.
  for (int c = 0; c < rows->columnCount(); ++c) {
    if (rows->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Cliente")) client = c;
  }
  ASSERT_GE(client, 0);
  QStringList clients;
  for (int r = 0; r < rows->rowCount(); ++r) clients << rows->index(r, client).data().toString();
  EXPECT_TRUE(clients.contains(QStringLiteral("Ana Paula Souza"))) << clients.join(", ").toStdString();
  // No warning may contain "Erro".
  EXPECT_TRUE(Warnings().filter(QStringLiteral("Erro")).isEmpty()) << Warnings().join('\n').toStdString();

  const QString pictures = buildDir_ + QStringLiteral("/screenshots");
  EXPECT_TRUE(gui::SaveWidgetPicture(*screen, pictures, QStringLiteral("quote-list")));

  // Alter a pending quote without a hall: a validity ahead and a new title, then confirm.
  fw::Form& form = screen->View()->Form();
  // Runs a gesture through the mirror, then settles so the Qt widgets show its effect before the
  // next step. It returns whether the gesture was done.
  auto act = [&](const std::function<bool()>& gesture) {
    const bool done = screen->View()->Mirror().Gesture(gesture);
    Settle();
    return done;
  };
  fw::ClientDataSet* list = form.Get<fw::DBGrid>("dbgPadrao").DataSet();
  ASSERT_NE(list, nullptr);
  // Fields are separated by ';' and the values follow the same order, so the cursor lands on that
  // number and sequence before Alter is clicked.
  ASSERT_TRUE(list->Locate("NRORCAEVENTO;NRSEQORCAEVE", {"0000000002", "00"}));
  ASSERT_TRUE(act([&] { return fw::UserClick(form.Get<fw::Control>("sbtAlterar")); }))
      << warnings.join('\n').toStdString();
  // Ten days ahead, in dd/mm/yyyy form, typed as its digits alone (ddmmyyyy), as a user types into
  // the date edit.
  const std::string validity = DateTime::Today().AddDays(10).ToBrDate();
  std::string digits;
  for (char c : validity) {
    if (c != '/') digits += c;
  }
  act([&] { return fw::UserType(form.Get<fw::Control>("depDataValidade"), digits); });
  act([&] { return fw::UserType(form.Get<fw::Control>("dbeTitulo"), "Aniversário salvo pelo cliente"); });
  act([&] { return fw::UserClick(form.Get<fw::Control>("sbtConfirmar")); });
  // The save reached the server if a SetConfirmar call was logged, and ok says whether it
  // succeeded.
  const fw::CallRecord* saved = calls_->Last("SetConfirmar");
  ASSERT_NE(saved, nullptr) << warnings.join('\n').toStdString();
  EXPECT_TRUE(saved->ok) << saved->error;
  EXPECT_NE(calls_->Last("Open"), nullptr) << "the screen's lookups went to the server";
  EXPECT_EQ(list->FieldByName("DSTITUORCEVE").AsString(), "Aniversário salvo pelo cliente");
  // After the save, the record is back in Browse with no change pending, and the list row shows
  // the new title.
  EXPECT_EQ(list->State(), fw::DataSetState::Browse) << "saved, not sent back to edit";
  EXPECT_EQ(list->ChangeCount(), 0) << "nothing left pending";
  EXPECT_TRUE(warnings.filter(QStringLiteral("Erro")).isEmpty()) << warnings.join('\n').toStdString();

  // The entry again brings the same screen forward; after closing it, a new one opens.
  ASSERT_TRUE(window.OpenQuoteScreen());
  // A second open brings the existing screen forward instead of adding a sub-window.
  EXPECT_EQ(window.Mdi()->subWindowList().size(), 1);
  screen->close();
  Settle();
  EXPECT_TRUE(window.Mdi()->subWindowList().isEmpty());
  ASSERT_TRUE(window.OpenQuoteScreen());
  ASSERT_EQ(window.Mdi()->subWindowList().size(), 1);
  EXPECT_TRUE(window.Mdi()->subWindowList().front()->isMaximized());

  // The window is a local that the ui_ hooks refer to, so it is closed and the hooks are cleared
  // before the session logs out.
  window.close();
  Settle();
  EXPECT_TRUE(window.Mdi()->subWindowList().isEmpty());
  ui_.OnShowForm = nullptr;
  ui_.SetMainWindow(nullptr);
  session->Logout();
}

}  // namespace
}  // namespace qev::test
