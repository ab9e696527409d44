// What the state of the quote enables: the toolbar by situation, approval,
// page and state; Include's rules in their order; the fields of the pages.
#include <gtest/gtest.h>

#include <map>

#include "framework/controls/date_edit_plus.h"
#include "module/quote/enabling.h"
#include "screen_fixture.h"

namespace qev::module {
namespace {

// Extends ScreenFixture with helpers that read a control's enabled state by name and move a child
// quote's event date relative to its main quote's date.
class EnablingTest : public ScreenFixture {
 protected:
  // Reads the control's live state when called, so callers must first move to the quote, page and
  // focus they mean to check.
  bool Enabled(const std::string& name) { return form().Get<fw::Control>(name).Enabled(); }

  // Every expected state of a case at once, with the case's name on each failure.
  void ExpectStates(const std::string& what, const std::map<std::string, bool>& expected) {
    // EXPECT_EQ rather than ASSERT lets every mismatch in a case be reported instead of only the
    // first. The std::map visits names in sorted order, so failures come out alphabetically, not
    // in the order they were written.
    for (const auto& [name, on] : expected) EXPECT_EQ(Enabled(name), on) << what << ": " << name;
  }

  // Gives a child quote its main quote's event date, or the day after it.
  void ChildEventDate(const std::string& number, const std::string& sequence, bool sameAsMain) {
    // The row with sequence '00' is taken as the main quote. Branch '0001' is fixed in both
    // statements, so this helper only works for quotes of that branch.
    const DataPacket main = Rows("SELECT DTEVENTO FROM ORCAEVENTO WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_NR "
                                 "AND NRSEQORCAEVE = '00'",
                                 {{"P_NR", number}});
    // Reads the first row of the packet. For a main quote on day D, sameAsMain gives the child day
    // D (plus 0), and otherwise D+1.
    const DateTime date = main.Value(0, "DTEVENTO").AsDateTime().AddDays(sameAsMain ? 0 : 1);
    // Writes straight to the table, so the screen sees the new date only after it reloads. The
    // Include test closes the screen before calling this and reopens it afterwards.
    Db().Execute("UPDATE ORCAEVENTO SET DTEVENTO = :P_DT WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_NR "
                 "AND NRSEQORCAEVE = :P_SEQ",
                 {{"P_DT", date}, {"P_NR", number}, {"P_SEQ", sequence}});
  }
};

// Situation x approval on the list page (branch 0001 uses no commercial
// approval, 0002 does). Menu items follow their buttons.
TEST_F(EnablingTest, ListButtonsFollowTheSituationAndTheApproval) {
  // One row per quote on the list page. changeable drives Alter, Delete and their menu; guests
  // drives btnListaConv and mnuListaConv; contract drives btnContrato and mnuContrato; child
  // drives sbtIncOrcFilho.
  struct Case {
    const char* branch;
    const char* number;
    const char* situation;  // as stored, for the failure message
    bool changeable, guests, contract, child;
  };
  // Rows are grouped by branch so the login changes only once, between the ten 0001 rows and the
  // two 0002 rows. Situations 2 to 6 keep the guest list, contract and child; 7 to 9 close all
  // three; "0" keeps only the guest list. On 0002, commercial approval alone makes quote 2
  // unchangeable while its child button stays on.
  const Case cases[] = {
      {"0001", "0000000001", "1", true, true, false, true},
      {"0001", "0000000003", "2", false, true, true, true},
      {"0001", "0000000004", "3", false, true, true, true},
      {"0001", "0000000005", "4", false, true, true, true},
      {"0001", "0000000006", "5", false, true, true, true},
      {"0001", "0000000007", "6", false, true, true, true},
      {"0001", "0000000008", "7", false, false, false, false},
      {"0001", "0000000009", "8", false, false, false, false},
      {"0001", "0000000010", "9", false, false, false, false},
      // Codes compare as text: Distrato ("0") sorts below "6".
      {"0001", "0000000011", "0", false, true, false, false},
      {"0002", "0000000009", "1, not approved", true, true, false, true},
      {"0002", "0000000002", "1, approved commercially", false, true, false, true},
  };
  // Starts empty, so the first case always differs from it and triggers a login.
  std::string branch;
  for (const Case& c : cases) {
    if (branch != c.branch) {
      // The screen is closed before logging in under the case's branch, then reopened with its
      // quotes.
      Close();
      LoginAs({kAdmin.code, kAdmin.password, c.branch});
      OpenWithQuotes();
      branch = c.branch;
    }
    // The test stops here when the quote cannot be reached, since the states read afterwards would
    // belong to another record.
    ASSERT_TRUE(GoToQuote(c.number)) << c.number;
    const std::string what = std::string(c.branch) + "/" + c.number + " situation " + c.situation;
    // Confirm and Cancel are off for every row because the list is only browsed, not edited.
    // Include, print, search and filter are on whatever the situation.
    ExpectStates(what, {{"sbtIncluir", true},
                        {"sbtAlterar", c.changeable},
                        {"sbtExcluir", c.changeable},
                        {"mnuAlterar", c.changeable},
                        {"sbtImprimir", true},
                        {"mnuImprimir", true},
                        {"sbtVerificar", true},
                        {"sbtProcurar", true},
                        {"sbtFiltro", true},
                        {"sbtConfirmar", false},
                        {"sbtCancelar", false},
                        {"btnListaConv", c.guests},
                        {"mnuListaConv", c.guests},
                        {"btnContrato", c.contract},
                        {"mnuContrato", c.contract},
                        {"sbtIncOrcFilho", c.child},
                        {"sbtImpOrca", true},
                        {"sbtImpLancPadrao", true},
                        {"sbtParamOrcPadrao", true}});
  }
}

// The item tools follow changeable; printing and refreshing do not.
TEST_F(EnablingTest, ItemToolsNeedAChangeableQuote) {
  OpenWithQuotes();
  // The items page is chosen once. Both quotes are then reached while it stays selected.
  screen().selectPage("tshItens");
  // Quote 1 is situation 1 and quote 3 is situation 2, the two sides of changeable in the list
  // test.
  for (const auto& [number, changeable] : {std::pair{"0000000001", true}, std::pair{"0000000003", false}}) {
    ASSERT_TRUE(GoToQuote(number));
    // Every tool keyed on changeable flips together between the two quotes. Print, refresh and
    // search stay on for both.
    ExpectStates(number, {{"sbtAlterar", changeable},
                          {"sbtExcluir", changeable},
                          {"sbtPesqIngred", changeable},
                          {"sbtPesqKit", changeable},
                          {"mnuPesqKit", changeable},
                          {"sbtDescGeral", changeable},
                          {"sbtCalcular", changeable},
                          {"btnSalCompPrecUnit", changeable},
                          {"sbtConsultaProdVuz", changeable},
                          {"sbtMultGrupProd", changeable},
                          {"sbtOrdenarProd", changeable},
                          {"sbtRateioQtde", changeable},
                          {"sbtTrocaGrupo", changeable},
                          {"sbtManuProdKitOrca", changeable},
                          {"mnuManuProdKitOrca", changeable},
                          {"sbtTpEvenServ", changeable},
                          {"sbtImpProd", false},  // main quotes import no products
                          {"sbtImprimir", true},
                          {"sbtVerificar", true},
                          {"sbtProcurar", true},
                          {"sbtImpOrca", false},  // list page only
                          {"sbtIncOrcFilho", false}});
  }
  // A quote of the commercial cancellation keeps its kit maintenance closed.
  ASSERT_TRUE(GoToQuote("0000000011", "01"));
  // Sequence 01 of quote 11, the situation "0" quote of the list test, turns the main-quote
  // pattern around. Importing products and kit search open, while kit maintenance and the product
  // query close.
  ExpectStates("cancellation child", {{"sbtManuProdKitOrca", false},
                                      {"sbtConsultaProdVuz", false},
                                      {"sbtImpProd", true},
                                      {"sbtPesqKit", true}});
}

// While the quote is edited only Confirm and Cancel (and the page's own
// tools) act; the list tools and printing wait.
TEST_F(EnablingTest, EditingTheQuoteClosesTheRecordButtons) {
  OpenWithQuotes();
  ASSERT_TRUE(GoToQuote("0000000001"));
  screen().selectPage("tshFormulario");
  // Quote 1 is changeable, so clicking Alter on its header page puts the record into edit. The
  // expectations below describe that state.
  screen().click("sbtAlterar");
  // Include, Alter, Delete, printing, refresh, filter and the guest-list and contract buttons all
  // close. Confirm, Cancel and the Cancel menu open.
  ExpectStates("edit", {{"sbtIncluir", false},
                        {"sbtAlterar", false},
                        {"sbtExcluir", false},
                        {"sbtConfirmar", true},
                        {"sbtCancelar", true},
                        {"mnuCancelar", true},
                        {"sbtImprimir", false},
                        {"sbtVerificar", false},
                        {"sbtFiltro", false},
                        {"sbtProcOrca", false},
                        {"btnListaConv", false},
                        {"btnContrato", false},
                        {"sbtParamOrcPadrao", false}});
}

// Include: the first rule that applies decides.
TEST_F(EnablingTest, IncludeFollowsItsRulesInOrder) {
  // childDate -1 leaves the stored date alone, while 0 and 1 call ChildEventDate. Each name starts
  // with the rule the row exercises.
  struct Case {
    const char* name;
    const char* number;
    const char* sequence;
    const char* page;
    const char* tab;     // observation tab, when on that page
    int childDate;       // -1 as stored, 0 the main quote's date, 1 a day later
    bool noExternalObs;  // the quote's external observation removed
    bool enabled;
  };
  // Worked pair: on the halls page, child 01 enables Include when its date is one day after the
  // main quote's, but not when the dates are equal. On the payment page it is the other way round:
  // on on the main date, off on its own date.
  const Case cases[] = {
      {"1: list page, quote not changeable", "0000000003", "00", "tshFolhaDados", "", -1, false, true},
      {"2: external tab with its text", "0000000001", "00", "tshObservacao", "tshObsExt", -1, false, false},
      {"2: external tab without text", "0000000001", "00", "tshObservacao", "tshObsExt", -1, true, true},
      {"3: internal tab", "0000000001", "00", "tshObservacao", "tshObsInt", -1, false, true},
      {"3: header", "0000000001", "00", "tshFormulario", "", -1, false, true},
      {"3: header, not changeable", "0000000003", "00", "tshFormulario", "", -1, false, false},
      {"4: halls", "0000000001", "00", "tshDadosAdic", "", -1, false, true},
      {"4: halls of a child on its own date", "0000000001", "01", "tshDadosAdic", "", 1, false, true},
      {"H: halls of a child on the main date", "0000000001", "01", "tshDadosAdic", "", 0, false, false},
      {"5: child on the main date, payment page", "0000000001", "01", "tshFormaPgto", "", 0, false, true},
      {"8: child on its own date, payment page", "0000000001", "01", "tshFormaPgto", "", 1, false, false},
      {"8: main quote, payment page", "0000000001", "00", "tshFormaPgto", "", -1, false, true},
      {"6: items", "0000000001", "00", "tshItens", "", -1, false, true},
      {"7: items, not changeable", "0000000003", "00", "tshItens", "", -1, false, false},
      {"6: labour", "0000000001", "00", "tshMaoObra", "", -1, false, true},
  };
  // Each case starts from a closed screen, because the database changes below only show after
  // OpenWithQuotes reloads.
  for (const Case& c : cases) {
    Close();
    if (c.childDate >= 0) ChildEventDate(c.number, c.sequence, c.childDate == 0);
    // The filter has no branch or sequence, so every external observation row of that quote number
    // is removed.
    if (c.noExternalObs) Db().Execute("DELETE FROM OBSEXTOREV WHERE NRORCAEVENTO = :P_NR", {{"P_NR", c.number}});
    OpenWithQuotes();
    ASSERT_TRUE(GoToQuote(c.number, c.sequence)) << c.name;
    screen().selectPage(c.page);
    // An empty tab string skips the inner page; *c.tab tests its first character.
    if (*c.tab) screen().selectPage(c.tab);
    if (std::string(c.page) == "tshObservacao") form().HabilitaBotoes();  // the tab's own change handler is to come
    // The button and its menu item must both match the expected state.
    EXPECT_EQ(Enabled("sbtIncluir"), c.enabled) << c.name;
    EXPECT_EQ(Enabled("mnuIncluir"), c.enabled) << c.name;
  }
}

// Alter and Delete on the additional-data page act on the halls only while
// the hall grid has the focus, and then need a hall.
TEST_F(EnablingTest, HallFocusDecidesAlterOnTheAdditionalData) {
  // Quote 2 is left with no halls, while quote 1 keeps its own.
  Db().Execute("DELETE FROM SALAOORCAEVE WHERE NRORCAEVENTO = '0000000002'");
  OpenWithQuotes();
  ASSERT_TRUE(GoToQuote("0000000001"));
  screen().selectPage("tshDadosAdic");
  // Entering the page must put the focus on the hall grid. That focus is what makes Alter and
  // Delete apply to halls.
  screen().expectFocus("dbgSalaoOrca");
  EXPECT_TRUE(Enabled("sbtAlterar")) << "a hall to alter";
  EXPECT_TRUE(Enabled("sbtProcurar")) << "halls to search";
  // Back on the list page to move to quote 2. Re-entering the additional-data page afterwards
  // gives the grid the focus again.
  screen().selectPage("tshFolhaDados");
  ASSERT_TRUE(GoToQuote("0000000002"));
  screen().selectPage("tshDadosAdic");
  screen().expectFocus("dbgSalaoOrca");
  EXPECT_FALSE(Enabled("sbtAlterar")) << "no hall";
  EXPECT_FALSE(Enabled("sbtExcluir"));
  EXPECT_FALSE(Enabled("sbtProcurar"));
  // With the focus on another field, Alter acts on the quote instead of a hall. Verificar stays
  // closed because quote 2 still has no halls.
  screen().focus("dbeEscola");
  form().HabilitaBotoes();  // the grid's own exit handler is to come
  EXPECT_TRUE(Enabled("sbtAlterar")) << "the quote itself";
  EXPECT_FALSE(Enabled("sbtVerificar")) << "refresh needs the halls";
}

// Fields by header open (main quote, pending, no child being made) and open.
TEST_F(EnablingTest, FieldsFollowHeaderOpenAndOpen) {
  // headerOpen must equal the form's boCabecEditavel flag; open drives the remaining fields and
  // grids.
  struct Case {
    const char* name;
    const char* number;
    const char* sequence;
    bool headerOpen, open;
  };
  // Only the pending main quote opens its header. The pending child keeps its header closed but
  // its other fields open, and the approved quote and the distrato close both.
  const Case cases[] = {
      {"pending main quote", "0000000001", "00", true, true},
      {"pending child quote", "0000000001", "01", false, true},
      {"approved quote", "0000000003", "00", false, false},
      {"distrato", "0000000011", "00", false, false},
  };
  OpenWithQuotes();
  for (const Case& c : cases) {
    ASSERT_TRUE(GoToQuote(c.number, c.sequence)) << c.name;
    // The flag is checked directly as well as through the controls it governs.
    EXPECT_EQ(form().boCabecEditavel, c.headerOpen) << c.name;
    // The last five controls (dbeSeq and the supervisor and manager fields) stay closed in every
    // case.
    ExpectStates(c.name, {{"grbOrcamento", c.headerOpen},
                          {"grbCliente", c.headerOpen},
                          {"grbInterlocutor", c.headerOpen},
                          {"grbDataHora", c.headerOpen},
                          {"dbeTipoEvento", c.headerOpen},
                          {"btnTipoEven", c.headerOpen},
                          {"edtNrDias", c.headerOpen},
                          {"lblNrDias", c.headerOpen},
                          {"grbCaucao", c.headerOpen},
                          {"cbbEndeCliente", c.open},
                          {"grbRealizado", c.open},
                          {"dbeNrConvidados", c.open},
                          {"dbeCriancas", c.open},
                          {"dbeCdTipoRece", c.open},
                          {"dbeVendedor", c.open},
                          {"dbeTipoServ", c.open},
                          {"BtnPesquisa2", c.open},
                          {"memObsInt", c.open},
                          {"fpnEditorExt", c.open},
                          {"dbgSalaoOrca", c.open},
                          {"panPrecoBase", c.open},
                          {"panPrecoMObra", c.open},
                          {"dbeSeq", false},
                          {"dbeSupervisor", false},
                          {"dbeGerente", false},
                          {"dbeNmGerente", false},
                          {"dbeNmSupervisor", false}});
    // Each grid's editing flag is checked separately from Enabled; dbgSalaoOrca is checked both
    // ways.
    EXPECT_EQ(form().dbgSalaoOrca.EditingEnabled, c.open) << c.name;
    EXPECT_EQ(form().dbgItensOrca.EditingEnabled, c.open) << c.name;
    EXPECT_EQ(form().dbgMaoObra.EditingEnabled, c.open) << c.name;
  }
}

// The payment controls by the mode shown: fixed day (quote 3 is approved,
// so its radio is closed), by payment form, none.
TEST_F(EnablingTest, PaymentControlsFollowTheModeOfAChangeableQuote) {
  // Puts quote 2 in mode 'F', with a day of 5 and 2 installments, to give the fixed-day row its
  // data.
  Db().Execute("UPDATE ORCAEVENTO SET IDTPFORMPGTOREV = 'F', NRDIAPGTOREV = 5, QTPARCPGTOREV = 2 "
               "WHERE NRORCAEVENTO = '0000000002'");
  OpenWithQuotes();
  screen().selectPage("tshFormaPgto");
  struct Case {
    const char* number;
    bool radio, fixedDay, byForm;
  };
  // Quote 2 is fixed day, quote 1 is by payment form, and quote 13 is neither. Quote 3, not
  // changeable, closes even the radio group.
  for (const Case& c : {Case{"0000000002", true, true, false}, Case{"0000000001", true, false, true},
                        Case{"0000000013", true, false, false}, Case{"0000000003", false, false, false}}) {
    ASSERT_TRUE(GoToQuote(c.number));
    // sbtParcAutomatico is closed in every mode here; its own conditions are exercised below.
    ExpectStates(c.number, {{"drgFormPgto", c.radio},
                            {"speDiaFixo", c.fixedDay},
                            {"speParcela", c.fixedDay},
                            {"dckProxMes", c.fixedDay},
                            {"lblParcelas", c.fixedDay},
                            {"dbeCDFORMPGTO", c.byForm},
                            {"btpFormPgto", c.byForm},
                            {"grbParcAuto", c.byForm},
                            {"sbtParcAutomatico", false}});
    // The installment grid's editing follows the radio group.
    EXPECT_EQ(form().dbgPrazoPgClie.EditingEnabled, c.radio) << c.number;
  }
  // The automatic installments need a value, a count, a day count above 0 and a form.
  ASSERT_TRUE(GoToQuote("0000000001"));
  // Notify::No sets the values without running change handlers, so HabilitaBotoes is called by
  // hand after each change.
  form().Get<fw::NumberEdit>("nedValorPgto").SetNumber(1000, fw::Notify::No);
  form().Get<fw::Edit>("edtQtParcelas").SetText("3", fw::Notify::No);
  // With a value of 1000, 3 installments and quote 1's payment form, "0" days keeps the button
  // closed and "30" opens it.
  for (const auto& [days, on] : {std::pair{"0", false}, std::pair{"30", true}}) {
    form().Get<fw::Edit>("edtPrazoDias").SetText(days, fw::Notify::No);
    form().HabilitaBotoes();
    EXPECT_EQ(Enabled("sbtParcAutomatico"), on) << days << " days";
  }
}

// The installment grid is closed by a zero value or an empty form code, and opens only with both
// filled.
TEST_F(EnablingTest, TheInstallmentGridNeedsAValueAndAPaymentForm) {
  OpenWithQuotes();
  ASSERT_TRUE(GoToQuote("0000000001"));
  screen().selectPage("tshFormaPgto");
  auto& value = form().Get<fw::NumberEdit>("nedValorPgto");
  struct Case {
    double value;
    bool formFilled, enabled;
  };
  for (const Case& c : {Case{0, true, false}, Case{100, false, false}, Case{100, true, true}}) {
    value.SetNumber(c.value, fw::Notify::No);
    form().Get<fw::DBEdit>("dbeCDFORMPGTO").SetText(c.formFilled ? "01" : "", fw::Notify::No);
    // The setters notify no handler, so the exit logic reached through form().Enabling() is called
    // to re-evaluate the grid.
    form().Enabling().SaidaCampos();
    // Checks Enabled here, not the EditingEnabled flag the previous test checks.
    EXPECT_EQ(form().dbgPrazoPgClie.Enabled(), c.enabled) << c.value << (c.formFilled ? " with" : " without") << " form";
  }
}

}  // namespace
}  // namespace qev::module
