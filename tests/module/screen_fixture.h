#pragma once

// The quote screen over a real server and database, driven as a user does.
//
//   class MyTest : public qev::module::ScreenFixture {};
//   TEST_F(MyTest, Something) {
//     OpenWithQuotes(AllSituations());          // login, entry, filter confirmed
//     screen().click("sbtVerificar");
//     EXPECT_EQ(calls().Count("GetOrcamento"), 2);
//   }
//
// Each test gets a copy of a migrated demo database (SQLite file), the
// server's dispatcher behind the in-process transport, a session of a demo
// operator, and an installed AppContext with a ScriptedUi, the login, the
// shared transport and call log; the screen's lookups reach the server too. The screen is opened
// through the module entry CriaLancOrcaFesta and closed when the test ends.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "db/database.h"
#include "framework/net/call_log.h"
#include "framework/ui/app_context.h"
#include "framework/ui/scripted_ui.h"
#include "module/shell/orca_festa_form.h"
#include "support/screen_driver.h"

namespace qev {
// Readable values in the tests' failure messages.
inline void PrintTo(const Variant& value, std::ostream* out) {
  *out << value.KindName() << " \"" << (value.IsArray() || value.IsPacket() || value.IsChanges() ? "..." : value.AsString())
       << "\"";
}
}  // namespace qev

namespace qev::module {

// A demo operator (docs/database.md).
struct DemoLogin {
  std::string code;
  std::string password;
  std::string branch = "0001";
};
inline const DemoLogin kAdmin{"000000000001", "admin123"};    // processing allowed, branch free
inline const DemoLogin kBound{"000000000002", "juliana2025"};  // bound to the login branch, no processing

// How the user fills the quote filter before confirming it. Unset parts keep
// the dialog's defaults (after its "clear" button: only Pendente, all lists).
struct FilterAnswer {
  std::string numberFrom, numberTo;
  std::string eventFrom, eventTo, validFrom, validTo;  // "DD/MM/YYYY"
  std::vector<std::string> situations = {"chbPendente"};  // the boxes left checked
  std::optional<std::vector<std::string>> sellers, clients, serviceTypes, eventTypes;  // keys picked from a list
  std::string newClient, title;
};
// Every situation box checked.
FilterAnswer AllSituations();

class ScreenFixture : public ::testing::Test {
 protected:
  ScreenFixture();
  ~ScreenFixture() override;

  // The operator of the session (the admin unless called before Open).
  void LoginAs(const DemoLogin& login);
  // Runs the module entry: the screen is created, shown and first activated.
  TfrmOrcaFesta& Open();
  // Destroys the screen and resets the module, as unloading it would.
  void Close();
  // Opens the screen and loads the list: with a free branch the user leaves
  // the branch field; a bound branch runs the filter on its own.
  TfrmOrcaFesta& OpenWithQuotes(const FilterAnswer& answer = AllSituations());
  // The next filter dialog is confirmed with these criteria, or cancelled.
  void AnswerFilter(const FilterAnswer& answer);
  void CancelFilter();

  // The screen (after Open) and its driver.
  TfrmOrcaFesta& form() const { return *form_; }
  test::ScreenDriver& screen() { return *screen_; }
  fw::ScriptedUi& ui() { return ui_; }
  // The calls that reached the server, and a writable connection to its database.
  fw::CallLog& calls() { return *calls_; }
  db::Database& Db();
  // Rows of a query on the server's database, for preparing and checking.
  DataPacket Rows(const std::string& sql, const db::Params& params = {});
  // Moves the list to a quote; false when it is not listed.
  bool GoToQuote(const std::string& number, const std::string& sequence = "00");

 private:
  struct Server;
  std::unique_ptr<Server> server_;
  std::shared_ptr<fw::CallLog> calls_ = std::make_shared<fw::CallLog>();
  fw::ScriptedUi ui_;
  fw::ScopedAppContext context_{&ui_};
  std::optional<DemoLogin> login_;
  TfrmOrcaFesta* form_ = nullptr;
  std::optional<test::ScreenDriver> screen_;
};

}  // namespace qev::module
