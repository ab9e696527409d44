// The module entry, the screen's lifecycle, its connections, its branch
// panel, its menus and the processing permissions.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/controls/keys.h"
#include "module/shell/module_globals.h"
#include "module/shell/not_built.h"
#include "screen_fixture.h"

extern "C" void CriaLancOrcaFesta();

namespace qev::module {
namespace {

class ShellTest : public ScreenFixture {
 protected:
  // Counts how often a form class was shown, so bringing an existing screen back counts again.
  size_t Shown(const std::string& formClass) {
    const auto& shown = ui().ShownForms();
    return static_cast<size_t>(std::count(shown.begin(), shown.end(), formClass));
  }
};

TEST_F(ShellTest, TheEntryCreatesOneScreenAndBringsItBackMaximized) {
  TfrmOrcaFesta& first = Open();
  EXPECT_EQ(first.Caption(), "Lançamento do Orçamento de Eventos");
  EXPECT_EQ(first.Get<fw::Label>("lblCodTela").Caption(), "QEV00100");
  EXPECT_TRUE(Globals().boIdCriado);
  for (fw::NetConnection* connection : {&first.netOrcaFesta, &first.netProcOrca, &first.netManuProdKitOrca}) {
    EXPECT_TRUE(connection->Connected());
    EXPECT_EQ(connection->Host(), "127.0.0.1") << "the host comes from the login";
    EXPECT_EQ(connection->Port(), 8400);
  }
  EXPECT_EQ(first.netProcOrca.ServerName(), "QEV06400.rdmProcOrca");

  // Set back to normal so the second entry call can be seen maximizing the same window.
  first.State = fw::WindowState::Normal;
  CriaLancOrcaFesta();
  EXPECT_EQ(frmOrcaFesta, &first) << "no second instance";
  EXPECT_EQ(first.State, fw::WindowState::Maximized);
  EXPECT_EQ(Shown("TfrmOrcaFesta"), 2u);
  EXPECT_EQ(calls().Count("GetOperControle"), 1u) << "later activations only repaint";

  // Closing frees the window: the connections close and the entry builds a new screen.
  EXPECT_EQ(first.Close(), fw::CloseAction::Free);
  for (fw::NetConnection* connection : {&first.netOrcaFesta, &first.netProcOrca, &first.netManuProdKitOrca}) {
    EXPECT_FALSE(connection->Connected());
  }
  CriaLancOrcaFesta();
  ASSERT_NE(frmOrcaFesta, nullptr);
  EXPECT_FALSE(frmOrcaFesta->Released());
  EXPECT_TRUE(frmOrcaFesta->netOrcaFesta.Connected());
  EXPECT_EQ(calls().Count("GetOperControle"), 2u) << "the new screen is activated for the first time";
}

// The admin's free branch leaves the screen waiting in the branch field. Leaving the field shows
// the filter, and only a confirmed filter loads quotes and enables the pages.
TEST_F(ShellTest, AFreeBranchWaitsInTheBranchFieldUntilAFilterIsConfirmed) {
  Open();
  screen().expectFocus("medCdFilial");
  screen().expectText("medCdFilial", "0001");
  screen().expectText("edtNmFilial", "São Paulo - Moema");
  screen().expectEnabled("sbtIncluir", false);
  screen().expectEnabled("panFilial", true);
  EXPECT_EQ(calls().Count("GetOrcamento"), 0u);

  // Registered before leave(), because leaving the branch field is what shows the filter dialog.
  CancelFilter();
  screen().leave();
  screen().expectFocus("medCdFilial");
  EXPECT_EQ(calls().Count("GetOrcamento"), 0u) << "a cancelled filter loads nothing";
  EXPECT_FALSE(form().tshFormulario.Enabled());

  AnswerFilter(AllSituations());
  screen().leave();
  screen().expectFocus("dbgPadrao");
  EXPECT_EQ(calls().Count("GetOrcamento"), 1u);
  EXPECT_GT(form().cdsOrcaFesta.RecordCount(), 0);
  for (fw::TabSheet* page : {&form().tshFormulario, &form().tshItens, &form().tshMaoObra, &form().tshDadosAdic,
                             &form().tshObservacao, &form().tshFormaPgto}) {
    EXPECT_TRUE(page->Enabled()) << page->Name();
  }
  EXPECT_FALSE(Globals().boFiltro);
}

// The bound operator's filter is scripted before Open, because the first activation shows the
// dialog without any user action. The list request carries the login branch 0001.
TEST_F(ShellTest, ABoundBranchFiltersOnFirstActivationWithThePanelLocked) {
  LoginAs(kBound);
  AnswerFilter(AllSituations());
  Open();
  EXPECT_EQ(Shown("TfrmFiltroOrcaFesta"), 1u) << "no user action needed";
  screen().expectEnabled("panFilial", false);
  screen().expectFocus("dbgPadrao");
  ASSERT_NE(calls().Last("GetOrcamento"), nullptr);
  EXPECT_EQ(calls().Last("GetOrcamento")->args[0].AsString(), "0001");
  EXPECT_GT(form().cdsOrcaFesta.RecordCount(), 0);
  EXPECT_TRUE(form().tshFormulario.Enabled());
}

// The permissions call happens even when the first filter is cancelled. boPrimVez is cleared, so
// the filter button later loads the list on its own.
TEST_F(ShellTest, ABoundBranchWithACancelledFilterStillLoadsThePermissions) {
  LoginAs(kBound);
  CancelFilter();
  Open();
  EXPECT_EQ(calls().Count("GetOrcamento"), 0u);
  EXPECT_EQ(calls().Count("GetOperControle"), 1u);
  EXPECT_FALSE(Globals().boPrimVez);
  screen().expectEnabled("sbtFiltro", true);

  AnswerFilter(AllSituations());
  screen().click("sbtFiltro");
  EXPECT_EQ(calls().Count("GetOrcamento"), 1u);
  EXPECT_TRUE(form().tshFormulario.Enabled());
}

// The operator's right decides first. SEMACESSO hides processing even with a module default, an
// empty right falls back to the default, and with both empty it stays hidden.
TEST_F(ShellTest, ProcessingIsShownByTheOperatorsPermissionOrTheModuleDefault) {
  struct Case {
    const char* operatorRight;
    const char* moduleDefault;
    bool visible;
  };
  const Case cases[] = {
      {"SEMACESSO", "QEV06400", false},
      {"", "", false},
      {"", "QEV06400", true},
      {"QEV06400", "", true},
  };
  for (const Case& c : cases) {
    Db().Execute("UPDATE OPERCONTROLE SET CDPROCHABLANOPE = :P_V WHERE CDOPERADOR = '000000000001'",
                 {{"P_V", c.operatorRight}});
    Db().Execute("UPDATE PARAMCONTROLE SET CDPROCHABLANORE = :P_V", {{"P_V", c.moduleDefault}});
    // Each case reopens the screen because the permissions are read on first activation. Close
    // resets the module, so the next Open counts as a first activation again.
    Open();
    EXPECT_EQ(form().sbtProcOrca.Visible(), c.visible) << c.operatorRight << "/" << c.moduleDefault;
    EXPECT_EQ(form().mnuProcOrca.Visible(), c.visible);
    Close();
  }
}

// Situations 1 and 6 enable processing, while 7, 8, 9 and 0 don't. A cancellation flag of S
// disables even situation 1.
TEST_F(ShellTest, ProcessingIsEnabledForAnActionableSituationOnly) {
  OpenWithQuotes();
  ASSERT_TRUE(GoToQuote("0000000002"));
  struct Case {
    const char* situation;
    const char* cancellation;
    bool enabled;
  };
  const Case cases[] = {{"1", "N", true},  {"6", "N", true},  {"7", "N", false}, {"8", "N", false},
                        {"9", "N", false}, {"0", "N", false}, {"9", "S", false}, {"1", "S", false}};
  for (const Case& c : cases) {
    Db().Execute("UPDATE ORCAEVENTO SET IDSITUORCEVE = :P_S, IDORCAFILHODISTRATO = :P_D "
                 "WHERE CDFILIAL = '0001' AND NRORCAEVENTO = '0000000002'",
                 {{"P_S", c.situation}, {"P_D", c.cancellation}});
    // The row is changed directly in the database, so the screen reloads it before the buttons are
    // checked.
    screen().click("sbtVerificar");
    EXPECT_EQ(form().sbtProcOrca.Enabled(), c.enabled) << c.situation << c.cancellation;
    EXPECT_EQ(form().mnuProcOrca.Enabled(), c.enabled);
  }
  screen().click("sbtAlterar");
  EXPECT_FALSE(form().sbtProcOrca.Enabled()) << "never while the quote is edited";
}

// Each action listed in kNotBuiltActions keeps the enabling the screen's rules give it. Its hint
// and its click both report the caption followed by the not-available notice.
TEST_F(ShellTest, ActionsNotBuiltYetKeepTheirEnablingAndSaySo) {
  OpenWithQuotes();
  for (std::string_view name : kNotBuiltActions) {
    const fw::Control& button = form().Get<fw::Control>(std::string(name));
    EXPECT_EQ(button.Hint, button.Caption() + ": ainda não disponível nesta versão.") << name;
  }
  ASSERT_TRUE(form().Get<fw::Control>("sbtImpOrca").Enabled()) << "the screen's rules still enable it";
  screen().click("sbtImpOrca");
  screen().expectInfo("Importar Orçamento: ainda não disponível nesta versão.");
  // The menu item is clicked directly, showing that items without a button of their own give the
  // same notice.
  form().Get<fw::MenuItem>("mnuParamLancPadrao").Click();
  screen().expectInfo("Parâmetros do Orçamento Padrão: ainda não disponível nesta versão.");
}

TEST_F(ShellTest, MenuItemsFollowTheirButtonsAndPages) {
  OpenWithQuotes();
  struct Item {
    const char* name;
    const char* caption;
    const char* shortcut;
    const char* follows;
  };
  const Item items[] = {
      {"mnuFiltro", "Fi&ltrar", "Ctrl+L", "sbtFiltro"},
      {"mnuPesqIngred", "Pesquisa In&gredientes", "Ctrl+N", "sbtPesqIngred"},
      {"mnuPesqKit", "Pesquisa de &Kit", "Ctrl+K", "sbtPesqKit"},
      {"mnuImpOrca", "Importar &Orçamento", "Ctrl+O", "sbtImpOrca"},
      {"mnuDescGeral", "&Desconto Geral", "Ctrl+D", "sbtDescGeral"},
      {"mnuIncOrcFilho", "Incluir Orçamento Fil&ho", "Ctrl+H", "sbtIncOrcFilho"},
      {"mnuCadAuto", "Cada&stramento Automático de Observações", "Ctrl+A", "sbtCadAuto"},
      {"mnuCalcular", "Calc&ular", "Ctrl+U", "sbtCalcular"},
      {"mnuConsultaProdVuz", "Consulta Produto", "Ctrl+E", "sbtConsultaProdVuz"},
      {"mnuImpCliente", "Impo&rtar Cliente", "Ctrl+R", "sbtImpCliente"},
      {"mnuImpLancPadrao", "I&mportar Lançamento Padrão", "Ctrl+M", "sbtImpLancPadrao"},
      {"mnuImpProd", "Importar Produ&to", "Ctrl+P", "sbtImpProd"},
      {"mnuParamLancPadrao", "&Parâmetros do Orçamento Padrão", "Ctrl+G", "sbtParamOrcPadrao"},
      {"mnuProcOrca", "Processar &Orçamento", "Ctrl+T", "sbtProcOrca"},
      {"mnuListaConv", "Lista de Convidados", "Ctrl+B", "btnListaConv"},
      {"mnuContrato", "Emissão de Contrato", "Ctrl+J", "btnContrato"},
      {"mnuManuProdKitOrca", "Manutenção do Kit de Produtos por Orçamento", "Ctrl+Q", "sbtManuProdKitOrca"},
      {"mnuItens", "I&tens", "", "tshItens"},
      {"mnuMaoOBra", "&Mão de Obra", "", "tshMaoObra"},
      {"mnuDadosAdic", "&Dados Adicionais", "", "tshDadosAdic"},
      {"mnuObser", "&Observação", "", "tshObservacao"},
      {"mnuFormaPgto", "Forma de &Pagamento", "", "tshFormaPgto"},
  };
  // Following() is the control whose state the item copies: a button, or a tab sheet for the page
  // items.
  for (const Item& i : items) {
    auto& item = form().Get<fw::MenuItem>(i.name);
    EXPECT_EQ(item.Caption(), i.caption);
    EXPECT_EQ(item.ShortCut, i.shortcut) << i.name;
    EXPECT_EQ(item.Following(), &form().Get<fw::Control>(i.follows)) << i.name;
  }
  EXPECT_FALSE(form().mnuListagem.Enabled());

  // A page item acts as a click on the tab: the page handler loads the page.
  calls().Clear();
  // A page item selects its page and checks only itself. Moving to the Items page loads the items
  // once, giving exactly one GetItemProd.
  form().mnuFormaPgto.Click();
  EXPECT_EQ(form().pgcPadrao.ActivePage(), &form().tshFormaPgto);
  EXPECT_TRUE(form().mnuFormaPgto.Checked);
  form().mnuItens.Click();
  EXPECT_TRUE(form().mnuItens.Checked);
  EXPECT_FALSE(form().mnuFormaPgto.Checked);
  EXPECT_EQ(calls().Count("GetItemProd"), 1u);

  // Menu navigation runs the navigator's handler too.
  calls().Clear();
  // Ctrl+PgDn moves to the next record. The record change and the navigator's handler each reload
  // the items, hence at least two calls.
  screen().shortcut("Ctrl+PgDn");
  EXPECT_GE(calls().Count("GetItemProd"), 2u) << "the record change and the navigator both reload the items";
}

}  // namespace
}  // namespace qev::module
