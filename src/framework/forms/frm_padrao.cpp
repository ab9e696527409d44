/*
 * Builds the standard maintenance screen: a top button panel with a navigator, a page control with
 * a list page holding a read-only grid and a form page, and three menus. Wire routes buttons,
 * menus, grid, navigator and dtsPadrao to member handlers. Every data action works on
 * PadraoDataSet, which may be null or closed. HabilitaBotoesPadrao recomputes the buttons at
 * creation and on each state change of dtsPadrao, and ShowPage and the page control's change keep
 * the two page menu items checked.
 */
#include "framework/forms/frm_padrao.h"

#include "framework/controls/keys.h"
#include "framework/messages/catalogue.h"
#include "framework/routines/strings.h"
#include "framework/ui/app_context.h"
#include "framework/ui/pesquisa.h"

namespace qev::fw {

namespace {

// Hint and caption carry the same text.
SpeedButton& AddButton(Form& form, Control& parent, const std::string& name, const std::string& hint) {
  auto& button = form.Add<SpeedButton>(name, &parent);
  button.Hint = hint;
  button.SetCaption(hint);
  return button;
}

// Null counts as not editing; only Edit and Insert are editing states.
bool Editing(const ClientDataSet* dataSet) {
  return dataSet && (dataSet->State() == DataSetState::Edit || dataSet->State() == DataSetState::Insert);
}

}  // namespace

// Parents are listed before the components added into them. Menus given a null parent go to the
// form, since Add falls back on it.
TfrmPadrao::TfrmPadrao(std::string name, std::string className)
    : Form(std::move(name), std::move(className)),
      panBotoes(Add<Panel>("panBotoes")),
      sbtIncluir(AddButton(*this, panBotoes, "sbtIncluir", "Incluir")),
      sbtAlterar(AddButton(*this, panBotoes, "sbtAlterar", "Alterar")),
      sbtExcluir(AddButton(*this, panBotoes, "sbtExcluir", "Excluir")),
      sbtConfirmar(AddButton(*this, panBotoes, "sbtConfirmar", "Confirmar")),
      sbtCancelar(AddButton(*this, panBotoes, "sbtCancelar", "Cancelar")),
      sbtProcurar(AddButton(*this, panBotoes, "sbtProcurar", "Procurar")),
      sbtVerificar(AddButton(*this, panBotoes, "sbtVerificar", "Atualizar")),
      sbtImprimir(AddButton(*this, panBotoes, "sbtImprimir", "Imprimir")),
      sbtFiltro(AddButton(*this, panBotoes, "sbtFiltro", "Filtrar")),
      dbnPadrao(Add<DBNavigator>("dbnPadrao", &panBotoes)),
      pgcPadrao(Add<PageControl>("pgcPadrao")),
      tshFolhaDados(Add<TabSheet>("tshFolhaDados", &pgcPadrao)),
      dbgPadrao(Add<DBGrid>("dbgPadrao", &tshFolhaDados)),
      tshFormulario(Add<TabSheet>("tshFormulario", &pgcPadrao)),
      mnuManutencao(AddMenu("mnuManutencao", nullptr, "&Manutenção")),
      mnuIncluir(AddMenu("mnuIncluir", &mnuManutencao, "&Incluir", "F2")),
      mnuAlterar(AddMenu("mnuAlterar", &mnuManutencao, "&Alterar", "F3")),
      mnuExcluir(AddMenu("mnuExcluir", &mnuManutencao, "&Excluir", "F4")),
      mnuConfirmar(AddMenu("mnuConfirmar", &mnuManutencao, "C&onfirmar", "F8")),
      mnuCancelar(AddMenu("mnuCancelar", &mnuManutencao, "&Cancelar", "F12")),
      mnuProcurar(AddMenu("mnuProcurar", &mnuManutencao, "&Procurar", "F5")),
      mnuVerificar(AddMenu("mnuVerificar", &mnuManutencao, "A&tualizar", "F6")),
      mnuImprimir(AddMenu("mnuImprimir", &mnuManutencao, "Imp&rimir", "F7")),
      mnuFiltro(AddMenu("mnuFiltro", &mnuManutencao, "Fi&ltrar", "Ctrl+L")),
      mnuOperacao(AddMenu("mnuOperacao", nullptr, "&Operação")),
      mnuListagem(AddMenu("mnuListagem", &mnuOperacao, "&Listagem")),
      mnuFormulario(AddMenu("mnuFormulario", &mnuOperacao, "&Formulário")),
      mnuNavegacao(AddMenu("mnuNavegacao", nullptr, "&Navegação")),
      Primeiro1(AddMenu("Primeiro1", &mnuNavegacao, "&Primeiro", "Ctrl+Home")),
      Anterior1(AddMenu("Anterior1", &mnuNavegacao, "&Anterior", "Ctrl+PgUp")),
      Proximo1(AddMenu("Proximo1", &mnuNavegacao, "Pró&ximo", "Ctrl+PgDn")),
      Ultimo1(AddMenu("Ultimo1", &mnuNavegacao, "Ú&ltimo", "Ctrl+End")) {
  tshFolhaDados.SetCaption("Listagem");
  tshFormulario.SetCaption("Formulário");
  pgcPadrao.Align = TAlign::Client;
  dbgPadrao.Align = TAlign::Client;
  dbgPadrao.EditingEnabled = false;
  panBotoes.Align = TAlign::Top;
  msgMensagensPadroes.Load("msgMensagensPadroes");
  // The screen's own catalogue is loaded only when one exists under its class name.
  if (FindCatalogue(ClassName())) msgPadrao.Load(ClassName());
  Wire();
}

MenuItem& TfrmPadrao::AddMenu(const std::string& name, MenuItem* parent, const std::string& caption,
                              const std::string& shortcut) {
  auto& item = Add<MenuItem>(name, parent);
  item.SetCaption(caption);
  item.ShortCut = shortcut;
  return item;
}

void TfrmPadrao::Wire() {
  const std::pair<SpeedButton*, void (TfrmPadrao::*)()> buttons[] = {
      {&sbtIncluir, &TfrmPadrao::sbtIncluirClick},     {&sbtAlterar, &TfrmPadrao::sbtAlterarClick},
      {&sbtExcluir, &TfrmPadrao::sbtExcluirClick},     {&sbtConfirmar, &TfrmPadrao::sbtConfirmarClick},
      {&sbtCancelar, &TfrmPadrao::sbtCancelarClick},   {&sbtProcurar, &TfrmPadrao::sbtProcurarClick},
      {&sbtVerificar, &TfrmPadrao::sbtVerificarClick}, {&sbtImprimir, &TfrmPadrao::sbtImprimirClick},
      {&sbtFiltro, &TfrmPadrao::sbtFiltroClick},
  };
  for (const auto& [button, handler] : buttons) {
    // buttons is local to Wire, so each lambda copies its member pointer through an init-capture
    // rather than referring into the array.
    button->OnClick = [this, handler = handler](Control&) { (this->*handler)(); };
  }
  mnuIncluir.Follow(&sbtIncluir);
  mnuAlterar.Follow(&sbtAlterar);
  mnuExcluir.Follow(&sbtExcluir);
  mnuConfirmar.Follow(&sbtConfirmar);
  mnuCancelar.Follow(&sbtCancelar);
  mnuProcurar.Follow(&sbtProcurar);
  mnuVerificar.Follow(&sbtVerificar);
  mnuImprimir.Follow(&sbtImprimir);
  mnuFiltro.Follow(&sbtFiltro);
  mnuListagem.Follow(&tshFolhaDados);
  mnuFormulario.Follow(&tshFormulario);
  // Both page items are radio items; CheckPageMenus sets which one is checked.
  mnuListagem.RadioItem = true;
  mnuFormulario.RadioItem = true;
  // As a click on the tab: OnChanging may refuse, then OnChange.
  mnuListagem.OnClick = [this](Control&) { pgcPadrao.UserSelectPage(tshFolhaDados); };
  mnuFormulario.OnClick = [this](Control&) { pgcPadrao.UserSelectPage(tshFormulario); };
  Primeiro1.OnClick = [this](Control&) { Primeiro1Click(); };
  Anterior1.OnClick = [this](Control&) { Anterior1Click(); };
  Proximo1.OnClick = [this](Control&) { Proximo1Click(); };
  Ultimo1.OnClick = [this](Control&) { Ultimo1Click(); };

  pgcPadrao.OnChanging = [this](PageControl&, bool& allow) { pgcPadraoChanging(allow); };
  pgcPadrao.OnChange = [this](Control&) { pgcPadraoChange(); };
  dtsPadrao.OnStateChange = [this](DataSource&) { dtsPadraoStateChange(); };
  dtsPadrao.OnDataChange = [this](DataSource&, Field* field) { dtsPadraoDataChange(field); };
  dbgPadrao.SetDataSource(&dtsPadrao);
  dbgPadrao.OnKeyDown = [this](Control&, int& key, unsigned shift) { dbgPadraoKeyDown(key, shift); };
  // A double click on a row opens it as Enter does.
  dbgPadrao.OnDblClick = [this](Control&) {
    if (tshFormulario.Enabled()) pgcPadrao.UserSelectPage(tshFormulario);
  };
  dbnPadrao.SetDataSource(&dtsPadrao);
  dbnPadrao.OnBtnClick = [this](DBNavigator&, NavigateBtn button) { dbnPadraoClick(button); };
}

void TfrmPadrao::FormCreate() {
  // The list page and the button states are set before the inherited FormCreate, so OnCreate
  // handlers see them.
  ShowPage(tshFolhaDados);
  HabilitaBotoesPadrao();
  Form::FormCreate();
}

void TfrmPadrao::FormClose(CloseAction& action) {
  // Free is set first, so OnClose handlers may still change it.
  action = CloseAction::Free;
  Form::FormClose(action);
}

bool TfrmPadrao::CloseQuery() {
  // Asks only while the dataset is in Edit or Insert. No is the default answer, and any answer but
  // Yes keeps the screen open with the edit pending.
  if (!Editing(PadraoDataSet())) return true;
  return msgMensagensPadroes.ShowMsg("Fechar_Alt", MsgDlgType::Confirmation, mbYesNo | mbDefaultNo) == mrYes;
}

void TfrmPadrao::sbtIncluirClick() {
  ClientDataSet* dataSet = PadraoDataSet();
  // Does nothing without an open dataset. Otherwise a new row is appended and the form page is
  // shown for it.
  if (!dataSet || !dataSet->Active()) return;
  dataSet->Append();
  ShowPage(tshFormulario);
}

void TfrmPadrao::sbtAlterarClick() {
  ClientDataSet* dataSet = PadraoDataSet();
  if (!dataSet || !dataSet->Active() || dataSet->IsEmpty()) return;
  dataSet->Edit();
  // The form page is opened only from the list page; from any other page the edit starts where the
  // user is.
  if (pgcPadrao.ActivePage() == &tshFolhaDados) ShowPage(tshFormulario);
}

void TfrmPadrao::sbtExcluirClick() {
  ClientDataSet* dataSet = PadraoDataSet();
  if (!dataSet || !dataSet->Active() || dataSet->IsEmpty()) return;
  // An empty caption gives the generic question; otherwise the record is named. No is the default,
  // and only Yes deletes.
  const std::string record = RecordCaption();
  const std::string question =
      record.empty() ? msgMensagensPadroes.Msg("Excl") : Format(msgMensagensPadroes.Msg("Excl_Nome"), {record});
  if (CurrentUi().MessageDlg(question, MsgDlgType::Confirmation, mbYesNo | mbDefaultNo) != mrYes) return;
  dataSet->Delete();
}

void TfrmPadrao::sbtConfirmarClick() {
  ClientDataSet* dataSet = PadraoDataSet();
  // Posts only from Edit or Insert.
  if (Editing(dataSet)) dataSet->Post();
}

void TfrmPadrao::sbtCancelarClick() {
  ClientDataSet* dataSet = PadraoDataSet();
  if (!Editing(dataSet)) return;
  // Asks before discarding; any answer but Yes keeps the edit going.
  if (msgMensagensPadroes.ShowMsg("Canc", MsgDlgType::Confirmation, mbYesNo) != mrYes) return;
  dataSet->Cancel();
}

void TfrmPadrao::sbtProcurarClick() {
  ClientDataSet* dataSet = PadraoDataSet();
  // Searching needs an open dataset with rows.
  if (dataSet && dataSet->Active() && !dataSet->IsEmpty()) Procura(*dataSet);
}

void TfrmPadrao::sbtVerificarClick() {}
void TfrmPadrao::sbtImprimirClick() {}
void TfrmPadrao::sbtFiltroClick() {}

// Leaves allowChange as passed, so at this level every page change goes ahead.
void TfrmPadrao::pgcPadraoChanging(bool& allowChange) {}

void TfrmPadrao::pgcPadraoChange() { CheckPageMenus(); }

void TfrmPadrao::ShowPage(TabSheet& page) {
  // ShowPage refreshes the menu checks itself instead of waiting for pgcPadraoChange.
  pgcPadrao.SetActivePage(&page);
  CheckPageMenus();
}

void TfrmPadrao::CheckPageMenus() {
  mnuListagem.Checked = pgcPadrao.ActivePage() == &tshFolhaDados;
  mnuFormulario.Checked = pgcPadrao.ActivePage() == &tshFormulario;
}

void TfrmPadrao::dtsPadraoStateChange() { HabilitaBotoesPadrao(); }

void TfrmPadrao::dtsPadraoDataChange(Field* field) {}

void TfrmPadrao::dbgPadraoKeyDown(int& key, unsigned shift) {
  // Ctrl+Delete is zeroed so the grid does not act on it, leaving deletion to sbtExcluir and its
  // question. Unmodified Enter opens the form page, through OnChanging as a tab click would, when
  // that page is enabled.
  if (key == VK_DELETE && (shift & ssCtrl)) {
    key = 0;
  } else if (key == VK_RETURN && shift == ssNone && tshFormulario.Enabled()) {
    key = 0;
    pgcPadrao.UserSelectPage(tshFormulario);
  }
}

void TfrmPadrao::dbnPadraoClick(NavigateBtn button) {}

void TfrmPadrao::Primeiro1Click() {
  // Navigation menu items move only an open dataset.
  if (ClientDataSet* dataSet = PadraoDataSet(); dataSet && dataSet->Active()) dataSet->First();
}

void TfrmPadrao::Anterior1Click() {
  if (ClientDataSet* dataSet = PadraoDataSet(); dataSet && dataSet->Active()) dataSet->Prior();
}

void TfrmPadrao::Proximo1Click() {
  if (ClientDataSet* dataSet = PadraoDataSet(); dataSet && dataSet->Active()) dataSet->Next();
}

void TfrmPadrao::Ultimo1Click() {
  if (ClientDataSet* dataSet = PadraoDataSet(); dataSet && dataSet->Active()) dataSet->Last();
}

// Example: with an open, empty dataset in Browse, only Incluir and Filtro are enabled. In Insert,
// only Confirmar and Cancelar are enabled, and Filtro is off. With no dataset, only Filtro is
// enabled.
void TfrmPadrao::HabilitaBotoesPadrao() {
  ClientDataSet* dataSet = PadraoDataSet();
  const bool active = dataSet && dataSet->Active();
  const bool browsing = active && dataSet->State() == DataSetState::Browse;
  const bool editing = Editing(dataSet);
  const bool hasRows = active && !dataSet->IsEmpty();
  sbtIncluir.SetEnabled(browsing);
  sbtAlterar.SetEnabled(browsing && hasRows);
  sbtExcluir.SetEnabled(browsing && hasRows);
  sbtConfirmar.SetEnabled(editing);
  sbtCancelar.SetEnabled(editing);
  sbtProcurar.SetEnabled(browsing && hasRows);
  sbtVerificar.SetEnabled(browsing && hasRows);
  sbtImprimir.SetEnabled(browsing && hasRows);
  // Filtering stays available in every state except editing, a closed or missing dataset included.
  sbtFiltro.SetEnabled(!editing);
}

}  // namespace qev::fw
