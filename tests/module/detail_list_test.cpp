// A detail list added from outside the screen: its page, grid and dataset
// live here, and one registration line makes the record buttons, the
// enabling, the confirmation and the whole-quote cancel act on it.
#include "module/quote/detail_list.h"

#include <gtest/gtest.h>

#include "confirm_fixture.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/page_control.h"
#include "framework/controls/tab_sheet.h"

namespace qev::module {
namespace {

// Reminders of a quote on a page of their own; Alter edits the current one.
// Nothing in the server knows them, so they travel in no SetConfirmar slot.
class ReminderList : public DetailList {
 public:
  ReminderList(TfrmOrcaFesta& screen, fw::ClientDataSet& dataSet, fw::TabSheet& page, fw::DBGrid& grid)
      : DetailList(screen, dataSet), page_(page), grid_(grid) {}

  fw::TabSheet* Page() const override { return &page_; }
  fw::Control* Editor() const override { return &grid_; }
  bool Alter() override {
    cds.Edit();
    QuoteFollowsDetail(f);
    return true;
  }
  const char* CancelQuestion() const override { return "CANC_OBSINT"; }

 private:
  fw::TabSheet& page_;
  fw::DBGrid& grid_;
};

class DetailListTest : public ConfirmFixture {
 protected:
  // Opens the list on a stored quote, adds the reminders and shows their page.
  void OpenOnReminders() {
    number_ = DemoQuote();
    OpenWithQuotes();
    ASSERT_TRUE(GoToQuote(number_));
    TfrmOrcaFesta& f = form();
    reminders_ = &f.AddDataSet("cdsLembrete");
    reminders_->AddField("NRORCAEVENTO", FieldType::String, 10);
    reminders_->AddField("DSLEMBRETE", FieldType::String, 50);
    reminders_->CreateDataSet();
    auto& page = f.Add<fw::TabSheet>("tshLembretes", &f.pgcPadrao);
    auto& grid = f.Add<fw::DBGrid>("dbgLembretes", &page);
    grid.SetDataSource(&f.AddDataSource("dtsLembrete", reminders_));
    grid.AddColumnsFromFields();

    f.Details().Add(std::make_unique<ReminderList>(f, *reminders_, page, grid));

    screen().selectPage("tshLembretes");
  }
  // A reminder typed and posted, the quote in edit.
  void AddReminder(const std::string& text) {
    screen().click("sbtIncluir");
    reminders_->FieldByName("DSLEMBRETE").SetAsString(text);
    reminders_->Post();
  }
  fw::DataSetState QuoteState() { return form().cdsOrcaFesta.State(); }

  std::string number_;
  fw::ClientDataSet* reminders_ = nullptr;
};

TEST_F(DetailListTest, IncludeAndAlterActOnTheRegisteredListAndEnableConfirmAndCancel) {
  OpenOnReminders();
  screen().expectEnabled("sbtIncluir", true);
  screen().expectEnabled("sbtAlterar", false);  // no reminder yet

  screen().click("sbtIncluir");
  EXPECT_EQ(reminders_->State(), fw::DataSetState::Insert);
  EXPECT_EQ(QuoteState(), fw::DataSetState::Edit) << "the quote follows its list";
  screen().expectFocus("dbgLembretes");
  screen().expectEnabled("sbtConfirmar", true);
  screen().expectEnabled("sbtCancelar", true);

  reminders_->FieldByName("DSLEMBRETE").SetAsString("Confirmar o bolo");
  reminders_->Post();
  screen().answer(true, "Deseja cancelar as alterações?").click("sbtCancelar");
  ASSERT_EQ(QuoteState(), fw::DataSetState::Browse);
  EXPECT_TRUE(reminders_->IsEmpty()) << "the cancel dropped the reminder";
  screen().expectEnabled("sbtAlterar", false);
}

TEST_F(DetailListTest, CancelAsksTheListsQuestionAndDropsOnlyItsLine) {
  OpenOnReminders();
  AddReminder("Confirmar o bolo");
  reminders_->Append();  // a second line from the grid: Include waits for the quote's confirmation
  reminders_->FieldByName("DSLEMBRETE").SetAsString("Ligar para o buffet");

  screen().answer(true, "Deseja cancelar a observação interna?").click("sbtCancelar");
  EXPECT_EQ(reminders_->State(), fw::DataSetState::Browse);
  EXPECT_EQ(reminders_->RecordCount(), 1);
  EXPECT_TRUE(reminders_->HasChanges()) << "the posted reminder stays pending";
  EXPECT_EQ(QuoteState(), fw::DataSetState::Edit);
}

TEST_F(DetailListTest, TheWholeQuoteCancelDiscardsTheListsPendingRows) {
  OpenOnReminders();
  AddReminder("Confirmar o bolo");
  screen().selectPage("tshFormulario");

  screen().answer(true, "Deseja cancelar as alterações?").click("sbtCancelar");
  EXPECT_EQ(QuoteState(), fw::DataSetState::Browse);
  EXPECT_TRUE(reminders_->IsEmpty());
  EXPECT_FALSE(reminders_->HasChanges());
}

// Confirm posts the line being typed with the quote and merges the list
// after the save; a list without slot sends nothing of its own.
TEST_F(DetailListTest, ConfirmPostsThePendingLineAndMergesTheListAfterTheSave) {
  OpenOnReminders();
  AddReminder("Confirmar o bolo");
  reminders_->Append();  // a second line from the grid: Include waits for the quote's confirmation
  reminders_->FieldByName("DSLEMBRETE").SetAsString("Ligar para o buffet");
  calls().Clear();

  screen().click("sbtConfirmar");
  screen().expectNoError();
  EXPECT_EQ(QuoteState(), fw::DataSetState::Browse);
  EXPECT_EQ(calls().Count("SetConfirmar"), 1u);
  EXPECT_EQ(reminders_->State(), fw::DataSetState::Browse);
  EXPECT_EQ(reminders_->RecordCount(), 2);
  EXPECT_FALSE(reminders_->HasChanges());
}

}  // namespace
}  // namespace qev::module
