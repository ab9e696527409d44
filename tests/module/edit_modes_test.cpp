// Include, Alter and Cancel by page; a new quote's defaults and number.
#include <gtest/gtest.h>

#include "framework/controls/date_edit_plus.h"
#include "framework/login/login_context.h"
#include "framework/routines/strings.h"
#include "framework/ui/app_context.h"
#include "module/header/header_checks.h"
#include "module/quote/edit_modes.h"
#include "module/shell/module_globals.h"
#include "screen_fixture.h"

namespace qev::module {
namespace {

// The question asked when the whole quote is cancelled. Detail pages ask their own questions, as
// CancelOnADetailPageAsksAboutItsLineOnly checks.
const char* const kCancelQuote = "Deseja cancelar as alterações?";

// Fixture for the edit-mode tests. It reads the current quote record and opens the screen on a
// chosen quote, page and tab.
class EditModesTest : public ScreenFixture {
 protected:
  std::string Field(const char* name) { return form().cdsOrcaFesta.FieldByName(name).AsString(); }
  fw::DataSetState QuoteState() { return form().cdsOrcaFesta.State(); }
  // Both Edit and Insert count as a pending change of a list.
  static bool Editing(const fw::ClientDataSet& cds) {
    return cds.State() == fw::DataSetState::Edit || cds.State() == fw::DataSetState::Insert;
  }
  // Opens the list on a quote and a page (and an observation tab).
  void OpenOn(const std::string& number, const std::string& page, const std::string& tab = {},
              const std::string& sequence = "00") {
    OpenWithQuotes();
    // ASSERT_TRUE inside this void helper returns only from the helper, so the calling test
    // carries on after a failed positioning.
    ASSERT_TRUE(GoToQuote(number, sequence));
    screen().selectPage(page);
    if (!tab.empty()) {
      screen().selectPage(tab);
      form().HabilitaBotoes();  // the tab's own change handler is to come
    }
  }
};

TEST_F(EditModesTest, ANewQuoteStartsPendingWithTheBranchDefaults) {
  OpenOn("0000000013", "tshFolhaDados");
  // The repeated-quote flag is set beforehand so the test can see Include clear it.
  form().Header().boOrcaRepetido = true;
  calls().Clear();
  screen().click("sbtIncluir");

  ASSERT_EQ(QuoteState(), fw::DataSetState::Insert);
  EXPECT_FALSE(form().Header().boOrcaRepetido) << "the repeated-quote notice may show again";
  EXPECT_EQ(form().pgcPadrao.ActivePage(), &form().tshFormulario);
  // The highest sequence is asked for with the branch and the current quote's number, and stNrSeq
  // receives the next one.
  const fw::CallRecord* highest = calls().Last("GetMaiorSeqOrca");
  ASSERT_NE(highest, nullptr);
  EXPECT_EQ(highest->args, (std::vector<Variant>{"0001", "0000000013"})) << "the current quote's number";
  EXPECT_EQ(stNrSeq, "01");

  EXPECT_EQ(Field("CDFILIAL"), "0001");
  EXPECT_EQ(Field("NRSEQORCAEVE"), "00");
  EXPECT_EQ(Field("IDSITUORCEVE"), "1");
  EXPECT_EQ(Field("IDSITCLIOREV"), "C");
  EXPECT_EQ(Field("CDOPEINCOREV"), kAdmin.code);
  EXPECT_EQ(Field("NRORCAEVENTO"), "") << "the number comes with the confirmation";
  const DateTime included = form().cdsOrcaFesta.FieldByName("DTINCLORCEVE").AsDateTime();
  EXPECT_EQ(included.DatePart(), DateTime::Today());
  // The branch's defaults come from PARAMORCA: days of validity and the two price-base codes.
  const DataPacket params = Rows("SELECT QTDIAVALORCA, CDPBASEITEM, CDPREBAMOBRA FROM PARAMORCA WHERE CDFILIAL = '0001'");
  const double days = params.Value(0, "QTDIAVALORCA").AsFloat();
  // The validity date is today plus QTDIAVALORCA days, shown as a Brazilian date.
  screen().expectText("depDataValidade", DateTime::Today().AddDays(days).ToBrDate());
  EXPECT_EQ(Field("CDPRECOBASE"), params.Value(0, "CDPBASEITEM").AsString());
  EXPECT_EQ(Field("CDPREBAMOBRA"), params.Value(0, "CDPREBAMOBRA").AsString());
  // Both price-base descriptions are looked up in PRECOBASE by code, so the two edits are checked
  // the same way.
  auto description = [this](const std::string& code) {
    return Rows("SELECT DSPRECOBASE FROM PRECOBASE WHERE CDPRECOBASE = :P_C", {{"P_C", code}})
        .Value(0, "DSPRECOBASE")
        .AsString();
  };
  screen().expectText("edtPrcBase", description(Field("CDPRECOBASE")));
  screen().expectText("edtPreBase", description(Field("CDPREBAMOBRA")));
  screen().expectText("edtDigitador", fw::Login().NomeOperador);

  // Nothing of the quote shown before stays on the screen.
  for (const char* name : {"medNrOrcamento", "edtTipoEvento", "edtVendedor", "edtCliente", "edtTipoServ", "depData",
                           "medHora", "edtEscola", "edtNmTipoCont"}) {
    screen().expectText(name, "");
  }
  EXPECT_EQ(form().Get<fw::Label>("lblCliente").Caption(), "");
  // Every detail list is emptied for the new quote.
  for (fw::ClientDataSet* cds : {&form().cdsItemOrca, &form().cdsMaoObra, &form().cdsSalaoEven, &form().cdsTotalizacao,
                                 &form().cdsEndeNovoClie, &form().cdsInteclieOrev}) {
    EXPECT_TRUE(cds->IsEmpty()) << cds->Name();
  }
  EXPECT_EQ(form().Get<fw::NumberEdit>("nedTotalItem").GetNumber(), 0);
  EXPECT_TRUE(form().Get<fw::RadioButton>("rbtClieJaCad").Checked());
  EXPECT_EQ(form().Get<fw::ComboBox>("cbbEndeCliente").ItemIndex(), 0);
  EXPECT_TRUE(form().boCabecEditavel) << "a new quote's header is open";
}

// The next free sequence of the current quote's number.
TEST_F(EditModesTest, TheNextSequenceFollowsTheHighestChild) {
  // Adds child "07" to quote 14, so the next sequence there is "08".
  Db().Execute("INSERT INTO ORCAEVENTO (CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, IDSITUORCEVE) "
               "VALUES ('0001', '0000000014', '07', '1')");
  OpenWithQuotes();
  struct Case {
    const char* number;
    const char* sequence;
    const char* next;
  };
  // The next sequence is the highest existing one plus one, whichever sequence is current. Quote 1
  // opened on "01" gives "03", and quote 13 with no children gives "01".
  for (const Case& c : {Case{"0000000013", "00", "01"}, Case{"0000000001", "01", "03"},
                        Case{"0000000014", "00", "08"}}) {
    ASSERT_TRUE(GoToQuote(c.number, c.sequence)) << c.number;
    screen().selectPage("tshFolhaDados");
    screen().click("sbtIncluir");
    EXPECT_EQ(stNrSeq, c.next) << c.number;
    // Each case is cancelled back to browse before the next quote is chosen.
    screen().answer(true, kCancelQuote).click("sbtCancelar");
    ASSERT_EQ(QuoteState(), fw::DataSetState::Browse);
  }
}

// The number of the quote being inserted: a new one from the server, the
// parent's for a child, none for a standard launch.
TEST_F(EditModesTest, TheNumberOfANewQuote) {
  // The expected number is the branch's last used number plus one, in the ten-character form the
  // quote numbers take, made with fw::Ajusta.
  const std::string next =
      fw::Ajusta(std::to_string(Rows("SELECT NRULTORCAEVENTO FROM SEQNRORCA WHERE CDFILIAL = '0001'")
                                    .Value(0, "NRULTORCAEVENTO")
                                    .AsInteger() +
                                1),
                 10);
  struct Case {
    const char* name;
    std::string parent;
    bool standard;
    std::string number;
    size_t serverCalls;
  };
  // Only a new quote asks the server for a number, exactly once. A child takes its parent's
  // number, and a standard launch gets none.
  const Case cases[] = {{"new quote", "", false, next, 1},
                        {"child quote", "0000000001", false, "0000000001", 0},
                        {"standard launch", "", true, "", 0}};
  OpenOn("0000000013", "tshFolhaDados");
  for (const Case& c : cases) {
    screen().click("sbtIncluir");
    // These are set after Include so that GeraPrxNrOrca sees them. boInsere is reset so the test
    // can see the call set it.
    form().stNrOrcaPai = c.parent;
    boOrcaPadrao = c.standard;
    boInsere = false;
    calls().Clear();
    form().Modes().GeraPrxNrOrca();
    screen().expectText("medNrOrcamento", c.number);
    EXPECT_EQ(calls().Count("GetPrxOrcamento"), c.serverCalls) << c.name;
    EXPECT_TRUE(boInsere) << c.name;
    // Cancelling must clear both the parent number and the standard flag for the next case.
    screen().answer(true, kCancelQuote).click("sbtCancelar");
    EXPECT_TRUE(form().stNrOrcaPai.empty()) << c.name;
    EXPECT_FALSE(boOrcaPadrao) << c.name;
  }
  // Outside an insert no number is taken.
  boInsere = false;
  form().Modes().GeraPrxNrOrca();
  EXPECT_FALSE(boInsere);
}

// Include and Alter act on the list of the page; the quote follows its list
// into edit, so Confirm and Cancel act on it.
TEST_F(EditModesTest, IncludeAndAlterActOnThePagesList) {
  // Removes quote 2's external observation so that Include there inserts one instead of editing
  // it.
  Db().Execute("DELETE FROM OBSEXTOREV WHERE NRORCAEVENTO = '0000000002'");
  struct Case {
    const char* button;
    const char* number;
    const char* page;
    const char* tab;
    const char* list;
    fw::DataSetState state;
    const char* focus;
    const char* column;  // the grid column opened
  };
  const Case cases[] = {
      {"sbtIncluir", "0000000001", "tshItens", "", "cdsItemOrca", fw::DataSetState::Insert, "dbgItensOrca", ""},
      {"sbtIncluir", "0000000001", "tshMaoObra", "", "cdsMaoObra", fw::DataSetState::Insert, "dbgMaoObra", ""},
      {"sbtIncluir", "0000000001", "tshDadosAdic", "", "cdsSalaoEven", fw::DataSetState::Insert, "dbgSalaoOrca", ""},
      {"sbtIncluir", "0000000001", "tshObservacao", "tshObsInt", "cdsObsInt", fw::DataSetState::Insert, "dbgObsInt", ""},
      // One external observation per quote: a quote without one gets it, else it is edited.
      {"sbtIncluir", "0000000002", "tshObservacao", "tshObsExt", "cdsObsExt", fw::DataSetState::Insert, "memObsExt", ""},
      {"sbtAlterar", "0000000001", "tshItens", "", "cdsItemOrca", fw::DataSetState::Edit, "dbgItensOrca", "QTITEMORCEVE"},
      {"sbtAlterar", "0000000001", "tshObservacao", "tshObsInt", "cdsObsInt", fw::DataSetState::Edit, "memObsInt", ""},
      {"sbtAlterar", "0000000001", "tshDadosAdic", "", "cdsSalaoEven", fw::DataSetState::Edit, "dbgSalaoOrca", "VRCOBAGENSALAO"},
      {"sbtAlterar", "0000000001", "tshFormulario", "", "cdsOrcaFesta", fw::DataSetState::Edit, "", ""},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.button) + " on " + c.page + " " + c.tab;
    // Each case starts from a fresh screen, so no state is carried over from the previous case.
    Close();
    OpenOn(c.number, c.page, c.tab);
    screen().click(c.button);
    EXPECT_EQ(form().DataSet(c.list).State(), c.state) << what;
    EXPECT_EQ(QuoteState(), fw::DataSetState::Edit) << what;
    // An empty focus name is skipped by testing its first character. The column check reuses the
    // focus name as the grid's name.
    if (*c.focus) screen().expectFocus(c.focus);
    if (*c.column) EXPECT_EQ(form().Get<fw::DBGrid>(c.focus).SelectedField()->FieldName(), c.column) << what;
    screen().expectEnabled("sbtCancelar", true);
    screen().expectEnabled("sbtConfirmar", true);
    // Include is disabled while a list is in insert or edit.
    screen().expectEnabled("sbtIncluir", false);
  }
  // From the list Alter shows the header.
  Close();
  OpenOn("0000000001", "tshFolhaDados");
  screen().click("sbtAlterar");
  EXPECT_EQ(QuoteState(), fw::DataSetState::Edit);
  EXPECT_EQ(form().pgcPadrao.ActivePage(), &form().tshFormulario);
}

// Altering a quote delivered at the client's address prepares the client's
// lists: the registered client's main address, or the new client's records.
TEST_F(EditModesTest, AlterPreparesTheClientsAddressLists) {
  // Quote 12 is marked as delivered at the client's address ('C') and loses its new-client
  // addresses, so Alter has to prepare a new one.
  Db().Execute("UPDATE ORCAEVENTO SET IDENDENTOREV = 'C' WHERE NRORCAEVENTO = '0000000012'");
  Db().Execute("DELETE FROM ENDNOVOCLIORE WHERE NRORCAEVENTO = '0000000012'");
  // The filter limits the list to quote 12.
  FilterAnswer onlyTwelve;
  onlyTwelve.numberFrom = "12";
  onlyTwelve.numberTo = "12";
  OpenWithQuotes(onlyTwelve);
  screen().selectPage("tshFormulario");
  // Combo index 1 is the client's-address choice.
  ASSERT_EQ(form().Get<fw::ComboBox>("cbbEndeCliente").ItemIndex(), 1);
  ASSERT_TRUE(form().cdsEndeNovoClie.IsEmpty());
  calls().Clear();
  screen().click("sbtAlterar");
  // Quote 12 has a new client. Alter reads its records with branch, number and sequence, opens an
  // address in insert and does not ask for a registered client.
  const fw::CallRecord* general = calls().Last("GetGeral");
  ASSERT_NE(general, nullptr) << "the new client's records are read";
  EXPECT_EQ(general->args, (std::vector<Variant>{"0001", "0000000012", "00"}));
  EXPECT_EQ(form().cdsEndeNovoClie.State(), fw::DataSetState::Insert) << "an address to fill";
  EXPECT_EQ(form().cdsInteclieOrev.RecordCount(), 1);
  EXPECT_EQ(calls().Count("GetCliente"), 0u);

  Close();
  // Quote 13 has a registered client. Alter reads that client by its code and puts the client
  // dataset in edit.
  OpenOn("0000000013", "tshFormulario");
  ASSERT_EQ(form().Get<fw::ComboBox>("cbbEndeCliente").ItemIndex(), 1);
  calls().Clear();
  screen().click("sbtAlterar");
  const fw::CallRecord* client = calls().Last("GetCliente");
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->args, (std::vector<Variant>{Field("CDCLIENTE")}));
  EXPECT_EQ(form().DataSet("cdsCliente").State(), fw::DataSetState::Edit);
}

TEST_F(EditModesTest, AQuoteOfTheCommercialCancellationGetsNoNewLinesNorHallChanges) {
  const std::string refused =
      "Este orçamento não pode ser alterado, pois ele foi gerado pelo processo de distrato comercial. "
      "Operação bloqueada.";
  // A child on its own event date with a hall, so that its halls may be altered.
  Db().Execute("UPDATE ORCAEVENTO SET DTEVENTO = :P_DT WHERE NRORCAEVENTO = '0000000011' AND NRSEQORCAEVE = '01'",
               {{"P_DT", DateTime::Today().AddDays(91)}});
  Db().Execute("INSERT INTO SALAOORCAEVE (CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, CDSALAOEVEN, NMSALAOEVEN) "
               "VALUES ('0001', '0000000011', '01', '002', 'Salão')");
  // Opens child "01" of quote 11.
  OpenOn("0000000011", "tshItens", {}, "01");
  const int items = form().cdsItemOrca.RecordCount();
  // Include on items is refused before anything changes: the item count and the quote's browse
  // state are untouched.
  screen().click("sbtIncluir");
  screen().expectError(refused);
  EXPECT_EQ(form().cdsItemOrca.State(), fw::DataSetState::Browse);
  EXPECT_EQ(form().cdsItemOrca.RecordCount(), items);
  EXPECT_EQ(QuoteState(), fw::DataSetState::Browse);

  screen().selectPage("tshDadosAdic");
  // Alter on halls puts the quote into edit before the refusal, so the quote stays in edit while
  // the hall list does not.
  screen().click("sbtAlterar");
  screen().expectError(refused);
  EXPECT_EQ(QuoteState(), fw::DataSetState::Edit) << "the quote stays in edit";
  EXPECT_FALSE(Editing(form().cdsSalaoEven));
}

// Quote 4 is closed, so its hall page offers no Include.
TEST_F(EditModesTest, AClosedQuoteGetsNoNewHall) {
  OpenOn("0000000004", "tshDadosAdic");
  screen().expectEnabled("sbtIncluir", false);
  const int halls = form().cdsSalaoEven.RecordCount();
  // Calling the handler directly is refused just the same.
  form().sbtIncluirClick();  // even when asked from code
  EXPECT_EQ(form().cdsSalaoEven.State(), fw::DataSetState::Browse);
  EXPECT_EQ(form().cdsSalaoEven.RecordCount(), halls);
  EXPECT_EQ(QuoteState(), fw::DataSetState::Browse);
}

// Cancel asks the question of the page; yes cancels only that line, no
// leaves everything.
TEST_F(EditModesTest, CancelOnADetailPageAsksAboutItsLineOnly) {
  struct Case {
    const char* page;
    const char* tab;
    const char* list;
    const char* question;
  };
  const Case cases[] = {
      {"tshItens", "", "cdsItemOrca", "Deseja cancelar o item?"},
      {"tshMaoObra", "", "cdsMaoObra", "Deseja cancelar a mão de obra?"},
      {"tshObservacao", "tshObsInt", "cdsObsInt", "Deseja cancelar a observação interna?"},
      {"tshDadosAdic", "", "cdsSalaoEven", "Deseja cancelar o salão?"},
  };
  for (const Case& c : cases) {
    // Each list is tried with both answers from a fresh screen.
    for (bool yes : {false, true}) {
      const std::string what = std::string(c.list) + (yes ? ", yes" : ", no");
      Close();
      OpenOn("0000000001", c.page, c.tab);
      fw::ClientDataSet& list = form().DataSet(c.list);
      const int rows = list.RecordCount();
      screen().click("sbtIncluir");
      ASSERT_EQ(list.State(), fw::DataSetState::Insert) << what;
      screen().answer(yes, c.question).click("sbtCancelar");
      // "No" keeps the line in insert and "yes" returns the list to browse. Either way the row
      // count is unchanged, because the inserted line was never posted.
      EXPECT_EQ(list.State(), yes ? fw::DataSetState::Browse : fw::DataSetState::Insert) << what;
      EXPECT_EQ(list.RecordCount(), rows) << what;
      EXPECT_EQ(QuoteState(), fw::DataSetState::Edit) << what << ": the quote's own edit stays";
    }
  }
}

TEST_F(EditModesTest, CancellingTheQuoteRestoresItOrKeepsEverythingOnNo) {
  OpenOn("0000000002", "tshFormulario");
  const std::string title = Field("DSTITUORCEVE");
  screen().click("sbtAlterar");
  // A lone "-" in the guests field fails the number conversion and raises the error.
  screen().type("dbeTitulo", "Outro título").type("dbeNrConvidados", "-");
  screen().expectError("\"-\" não é um número válido para o campo QTCONVORCEVE.");

  // Answering no keeps the quote in edit with the typed title.
  screen().answer(false, kCancelQuote).click("sbtCancelar");
  EXPECT_EQ(QuoteState(), fw::DataSetState::Edit);
  EXPECT_EQ(Field("DSTITUORCEVE"), "Outro título");
  screen().expectText("dbeNrConvidados", "0");  // a lone "-" is never left behind

  // Answering yes restores the stored title and leaves no pending changes.
  screen().answer(true, kCancelQuote).click("sbtCancelar");
  EXPECT_EQ(QuoteState(), fw::DataSetState::Browse);
  EXPECT_EQ(Field("DSTITUORCEVE"), title);
  EXPECT_EQ(Field("NRORCAEVENTO"), "0000000002");
  EXPECT_FALSE(form().cdsOrcaFesta.HasChanges());
  screen().expectEnabled("sbtAlterar", true);
}

TEST_F(EditModesTest, CancellingANewQuoteReturnsToTheQuoteShownBefore) {
  OpenOn("0000000013", "tshFolhaDados");
  const int quotes = form().cdsOrcaFesta.RecordCount();
  screen().click("sbtIncluir");
  // Sets the flags a child or standard launch would. The cancel must reset both and return to
  // quote 13 without sending anything.
  form().stNrOrcaPai = "0000000013";
  boOrcaPadrao = true;
  screen().type("dbeTitulo", "Rascunho");
  screen().answer(true, kCancelQuote).click("sbtCancelar");
  EXPECT_EQ(QuoteState(), fw::DataSetState::Browse);
  EXPECT_EQ(form().cdsOrcaFesta.RecordCount(), quotes);
  EXPECT_EQ(Field("NRORCAEVENTO"), "0000000013");
  EXPECT_TRUE(form().stNrOrcaPai.empty());
  EXPECT_FALSE(boOrcaPadrao);
  EXPECT_EQ(calls().Count("SetConfirmar"), 0u);
}

// Every list of the quote goes back to what was loaded, so nothing the user
// cancelled is sent by a later confirmation.
TEST_F(EditModesTest, CancellingTheQuoteDropsThePendingChangesOfEveryList) {
  OpenOn("0000000001", "tshFormulario");
  screen().click("sbtAlterar");
  screen().selectPage("tshDadosAdic");
  // The hall list is already in edit when its page is shown during Alter.
  ASSERT_EQ(form().cdsSalaoEven.State(), fw::DataSetState::Edit);
  form().cdsSalaoEven.FieldByName("VRCOBAGENSALAO").SetAsFloat(1234.5);
  form().cdsSalaoEven.Post();
  screen().selectPage("tshMaoObra");
  form().cdsMaoObra.Edit();
  form().cdsMaoObra.FieldByName("QTPRODMOBRA").SetAsFloat(99);
  form().cdsMaoObra.Post();
  // A change-log line is appended; the cancel must empty the log rather than revert it.
  form().cdsLogAltIt.Append();
  form().cdsLogAltIt.FieldByName("NRITEMORCEVE").SetAsString("0000000001");
  form().cdsLogAltIt.Post();
  screen().selectPage("tshFormulario");

  screen().answer(true, kCancelQuote).click("sbtCancelar");
  EXPECT_EQ(QuoteState(), fw::DataSetState::Browse);
  for (fw::ClientDataSet* cds :
       {&form().cdsSalaoEven, &form().cdsMaoObra, &form().cdsItemOrca, &form().cdsObsInt, &form().cdsPrazoPgto}) {
    EXPECT_FALSE(cds->HasChanges()) << cds->Name();
    EXPECT_FALSE(Editing(*cds)) << cds->Name();
  }
  EXPECT_TRUE(form().cdsLogAltIt.IsEmpty());
}

// A quote paid by payment form: its installments are read again, and the
// copy of a regeneration the cancel undid is put back on the server.
TEST_F(EditModesTest, CancelPutsBackTheInstallmentsOfAnUndoneRegeneration) {
  // Counts the stored installments of quote 1, sequence "00".
  const std::string count =
      "SELECT COUNT(*) AS QT FROM PRAZOPGTOORCA WHERE CDFILIAL = '0001' AND NRORCAEVENTO = '0000000001' "
      "AND NRSEQORCAEVE = '00'";
  const int64_t stored = Rows(count).Value(0, "QT").AsInteger();
  ASSERT_GT(stored, 0);
  OpenOn("0000000001", "tshFormaPgto");
  // Payment-form item 2 is the installment mode this test needs.
  ASSERT_EQ(form().drgFormPgto.ItemIndex(), 2);
  ASSERT_EQ(form().cdsPrazoPgto.RecordCount(), stored);
  // A regeneration kept a copy of the installments and removed them.
  form().cdsCancOperPrazoPgto.SetData(form().cdsPrazoPgto.Data());
  Db().Execute("DELETE FROM PRAZOPGTOORCA WHERE CDFILIAL = '0001' AND NRORCAEVENTO = '0000000001'");
  screen().click("sbtAlterar");
  ASSERT_EQ(QuoteState(), fw::DataSetState::Edit);
  calls().Clear();

  // The cancel reads the installments at least twice, puts the kept copy back through CancOperacao
  // once and reloads the list once. The stored count is back and the current quote is back on
  // 1/00.
  screen().answer(true, kCancelQuote).click("sbtCancelar");
  EXPECT_GE(calls().Count("GetPrazoPgto"), 2u);
  EXPECT_EQ(calls().Count("CancOperacao"), 1u);
  EXPECT_EQ(Rows(count).Value(0, "QT").AsInteger(), stored);
  EXPECT_EQ(form().cdsPrazoPgto.RecordCount(), stored);
  EXPECT_EQ(calls().Count("GetOrcamento"), 1u) << "the list is read again";
  EXPECT_EQ(Field("NRORCAEVENTO"), "0000000001");
  EXPECT_EQ(Field("NRSEQORCAEVE"), "00");

  // With the installments stored nothing is put back.
  calls().Clear();
  // The installments are now stored, so CancOperacao is not called.
  screen().click("sbtAlterar");
  screen().answer(true, kCancelQuote).click("sbtCancelar");
  EXPECT_EQ(calls().Count("CancOperacao"), 0u);
}

// Deleting is not built yet: Delete refuses on every page, sends nothing and
// leaves what is shown, rather than dropping a row from the screen only.
TEST_F(EditModesTest, DeleteRefusesAndRemovesNothing) {
  const char* const pages[] = {"tshFolhaDados", "tshFormulario", "tshItens", "tshMaoObra"};
  for (const char* page : pages) {
    Close();
    OpenOn("0000000001", page);
    const int quotes = form().cdsOrcaFesta.RecordCount();
    // A list that is not open on this page counts as zero rows.
    const int items = form().cdsItemOrca.Active() ? form().cdsItemOrca.RecordCount() : 0;
    const int labour = form().cdsMaoObra.Active() ? form().cdsMaoObra.RecordCount() : 0;
    calls().Clear();
    // Delete must be enabled, so the click reaches its handler.
    ASSERT_TRUE(form().sbtExcluir.Enabled()) << page;
    screen().click("sbtExcluir");
    screen().expectError("A exclusão ainda não está disponível nesta tela. Nada foi excluído.");
    EXPECT_EQ(form().cdsOrcaFesta.RecordCount(), quotes) << page;
    EXPECT_EQ(Field("NRORCAEVENTO"), "0000000001") << page;
    EXPECT_EQ(form().cdsItemOrca.Active() ? form().cdsItemOrca.RecordCount() : 0, items) << page;
    EXPECT_EQ(form().cdsMaoObra.Active() ? form().cdsMaoObra.RecordCount() : 0, labour) << page;
    EXPECT_FALSE(form().cdsOrcaFesta.HasChanges()) << page;
    // An empty call log shows nothing was sent to the server.
    EXPECT_TRUE(calls().Records().empty()) << page;
  }
}

}  // namespace
}  // namespace qev::module
