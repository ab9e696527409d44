/*
 * Tests the standard record screen TfrmPadrao through a QuoteScreen holding two quote numbers:
 * record buttons and menu items enabled by dataset state, questions before cancel, delete and
 * close, and navigation by menu, navigator, keys and double click. Each test gets a new fixture,
 * form and driver, and answers are queued on the driver before the action that asks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/controls/keys.h"
#include "framework/dataset/client_data_set.h"
#include "framework/forms/frm_padrao.h"
#include "support/screen_driver.h"

namespace qev::fw {
namespace {

using test::ScreenDriver;
using test::UiFixture;

class QuoteScreen : public TfrmPadrao {
 public:
  // The appended records are merged into the base data, so the screen starts in browse on the
  // first record with no logged changes.
  QuoteScreen() : TfrmPadrao("frmOrcaFesta", "TfrmOrcaFesta") {
    cdsOrcaFesta.AddField("NRORCAEVENTO", FieldType::String, 10);
    cdsOrcaFesta.CreateDataSet();
    for (const char* number : {"0000000001", "0000000002"}) {
      cdsOrcaFesta.Append();
      cdsOrcaFesta.FieldByName("NRORCAEVENTO").SetAsString(number);
      cdsOrcaFesta.Post();
    }
    cdsOrcaFesta.MergeChangeLog();
    cdsOrcaFesta.First();
    dtsPadrao.SetDataSet(&cdsOrcaFesta);
    dbgPadrao.AddColumn("NRORCAEVENTO", "Nr. Orçamento");
  }
  // Fills the delete question, as in "Deseja excluir o orçamento nº 0000000001?".
  std::string RecordCaption() override {
    return "o orçamento nº " + cdsOrcaFesta.FieldByName("NRORCAEVENTO").AsString();
  }
  void dbnPadraoClick(NavigateBtn button) override { navigations.push_back(static_cast<int>(button)); }
  // Routes the menu's Next through the same navigator handler, so navigations records both paths.
  void Proximo1Click() override {
    TfrmPadrao::Proximo1Click();
    dbnPadraoClick(NavigateBtn::Next);
  }
  ClientDataSet cdsOrcaFesta{"cdsOrcaFesta"};
  std::vector<int> navigations;
};

class FrmPadraoTest : public ::testing::Test {
 protected:
  // Members initialize in declaration order: the fixture's ui exists before the form and the
  // driver that uses both.
  UiFixture fixture;
  std::unique_ptr<QuoteScreen> form = CreateForm<QuoteScreen>();
  ScreenDriver screen{*form, fixture.ui};
};

TEST_F(FrmPadraoTest, RecordButtonsAndTheirMenuItemsFollowTheDatasetState) {
  EXPECT_EQ(form->msgPadrao.Msg("PE"), "Pendente") << "the screen's catalogue is loaded by class name";
  screen.expectEnabled("sbtIncluir", true);
  screen.expectEnabled("sbtConfirmar", false);
  EXPECT_TRUE(form->mnuAlterar.Enabled());

  screen.click("sbtAlterar");
  EXPECT_EQ(form->cdsOrcaFesta.State(), DataSetState::Edit);
  // Editing switches to the form page and checks its menu item, while browse-only actions turn
  // off.
  EXPECT_EQ(form->pgcPadrao.ActivePage(), &form->tshFormulario);
  EXPECT_TRUE(form->mnuFormulario.Checked);
  screen.expectEnabled("sbtIncluir", false);
  screen.expectEnabled("sbtConfirmar", true);
  EXPECT_FALSE(form->mnuIncluir.Enabled());
  EXPECT_FALSE(form->sbtFiltro.Enabled());

  screen.answer(false, "Deseja cancelar as alterações?").click("sbtCancelar");
  EXPECT_EQ(form->cdsOrcaFesta.State(), DataSetState::Edit) << "a refused question changes nothing";
  // F12 is the cancel shortcut; with the question answered yes the edit is dropped.
  screen.answer(true).shortcut("F12");
  EXPECT_EQ(form->cdsOrcaFesta.State(), DataSetState::Browse);
  screen.expectEnabled("sbtExcluir", true);
}

TEST_F(FrmPadraoTest, DeleteNamesTheRecordItAsksAbout) {
  screen.answer(false, "Deseja excluir o orçamento nº 0000000001?").click("sbtExcluir");
  EXPECT_EQ(form->cdsOrcaFesta.RecordCount(), 2);
  screen.answer(true).click("sbtExcluir");
  // After the delete the cursor is on the remaining record.
  EXPECT_EQ(form->cdsOrcaFesta.RecordCount(), 1);
  EXPECT_EQ(form->cdsOrcaFesta.FieldByName("NRORCAEVENTO").AsString(), "0000000002");
}

TEST_F(FrmPadraoTest, ClosingWithPendingEditsAsksFirst) {
  screen.click("sbtAlterar");
  form->cdsOrcaFesta.FieldByName("NRORCAEVENTO").SetAsString("0000000009");
  screen.answer(false, "As alterações ainda não foram confirmadas. Deseja fechar e descartá-las?");
  // Refusing makes Close return None with the edit and its value intact; agreeing returns Free.
  EXPECT_EQ(form->Close(), CloseAction::None);
  EXPECT_EQ(form->cdsOrcaFesta.State(), DataSetState::Edit);
  EXPECT_EQ(form->cdsOrcaFesta.FieldByName("NRORCAEVENTO").AsString(), "0000000009") << "No keeps the edits";
  screen.answer(true);
  EXPECT_EQ(form->Close(), CloseAction::Free);

  screen.answer(true).shortcut("F12");  // "Deseja cancelar as alterações?"
  EXPECT_EQ(form->Close(), CloseAction::Free) << "nothing pending: no question";
}

TEST_F(FrmPadraoTest, NavigationByMenuAndByNavigatorReachTheSameHandler) {
  screen.shortcut("Ctrl+PgDn");
  EXPECT_EQ(form->cdsOrcaFesta.FieldByName("NRORCAEVENTO").AsString(), "0000000002");
  UserNavigate(form->dbnPadrao, NavigateBtn::First);
  EXPECT_EQ(form->cdsOrcaFesta.RecNo(), 1);
  // Ctrl+PgDn went through Proximo1Click and the navigator's First through dbnPadraoClick
  // directly.
  EXPECT_EQ(form->navigations, (std::vector<int>{static_cast<int>(NavigateBtn::Next), static_cast<int>(NavigateBtn::First)}));

  screen.key("dbgPadrao", VK_RETURN);
  EXPECT_EQ(form->pgcPadrao.ActivePage(), &form->tshFormulario) << "Enter on the list opens the record";
  screen.selectPage("tshFolhaDados");
  form->dbgPadrao.OnDblClick(form->dbgPadrao);
  EXPECT_EQ(form->pgcPadrao.ActivePage(), &form->tshFormulario) << "so does a double click";

  CloseAction action = form->Close();
  EXPECT_EQ(action, CloseAction::Free);
}

}  // namespace
}  // namespace qev::fw
