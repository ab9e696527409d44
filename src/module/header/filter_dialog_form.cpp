// The quote filter: controls, their wiring, opening, the number range,
// "Todas", clearing and the saved options.
#include "module/header/filter_dialog_form.h"

#include "framework/controls/keys.h"
#include "framework/routines/strings.h"

namespace qev::module {

namespace {

// Adds a group box under parent, captions it and hands back the reference that the form's member
// is bound to.
fw::GroupBox& Group(fw::Form& form, const char* name, fw::Control& parent, const char* caption) {
  auto& group = form.Add<fw::GroupBox>(name, &parent);
  group.SetCaption(caption);
  return group;
}

// Does the same as Group for any captioned control type; it is used for the check boxes and radio
// buttons.
template <class T>
T& Captioned(fw::Form& form, const char* name, fw::Control& parent, const char* caption) {
  auto& control = form.Add<T>(name, &parent);
  control.SetCaption(caption);
  return control;
}

// Quote-number edits are upper case and take at most kNumberWidth characters, the width that
// SetNumber normalises to.
fw::MaskEdit& NumberEdit(fw::Form& form, const char* name, fw::Control& parent) {
  auto& edit = form.Add<fw::MaskEdit>(name, &parent);
  edit.CharCase = fw::TEditCharCase::Upper;
  edit.MaxLength = TfrmFiltroOrcaFesta::kNumberWidth;
  return edit;
}

}  // namespace

// Members are initialised in their header order, which puts each group box before the controls
// added to it; grbFiltroPadrao and panBotoes come from the base. Reordering the header
// declarations would bind a control to a group not yet initialised. The criteria are kept by
// pointer, so they must outlive the dialog or be replaced through SetCriteria.
TfrmFiltroOrcaFesta::TfrmFiltroOrcaFesta(FilterCriteria& criteria, std::string branch)
    : TfrmFiltroPadrao("frmFiltroOrcaFesta", "TfrmFiltroOrcaFesta"),
      grbNrOrcamento(Group(*this, "grbNrOrcamento", grbFiltroPadrao, "Nr. Orçamento")),
      medDeIntervalo(NumberEdit(*this, "medDeIntervalo", grbNrOrcamento)),
      medAteIntervalo(NumberEdit(*this, "medAteIntervalo", grbNrOrcamento)),
      grbDataEvento(Group(*this, "grbDataEvento", grbFiltroPadrao, "Data do Evento")),
      depDeEvento(Add<fw::DateEditPlus>("depDeEvento", &grbDataEvento)),
      depAteEvento(Add<fw::DateEditPlus>("depAteEvento", &grbDataEvento)),
      grbDataValidade(Group(*this, "grbDataValidade", grbFiltroPadrao, "Data de Validade")),
      depDeValidade(Add<fw::DateEditPlus>("depDeValidade", &grbDataValidade)),
      depAteValidade(Add<fw::DateEditPlus>("depAteValidade", &grbDataValidade)),
      grbSituacao(Group(*this, "grbSituacao", grbFiltroPadrao, "Situação")),
      chbPendente(Captioned<fw::CheckBox>(*this, "chbPendente", grbSituacao, "Pendente")),
      chbAprovado(Captioned<fw::CheckBox>(*this, "chbAprovado", grbSituacao, "Aprovado")),
      chbFechado(Captioned<fw::CheckBox>(*this, "chbFechado", grbSituacao, "Fechado")),
      chbTotalmente(Captioned<fw::CheckBox>(*this, "chbTotalmente", grbSituacao, "Exec. Totalmente")),
      chbEncerrado(Captioned<fw::CheckBox>(*this, "chbEncerrado", grbSituacao, "Encerrado")),
      chbCancelado(Captioned<fw::CheckBox>(*this, "chbCancelado", grbSituacao, "Cancelado")),
      chbProducao(Captioned<fw::CheckBox>(*this, "chbProducao", grbSituacao, "Exec. Produção")),
      chbMateriais(Captioned<fw::CheckBox>(*this, "chbMateriais", grbSituacao, "Exec. Materiais")),
      chbAdiado(Captioned<fw::CheckBox>(*this, "chbAdiado", grbSituacao, "Adiado")),
      chbDistrato(Captioned<fw::CheckBox>(*this, "chbDistrato", grbSituacao, "Distrato")),
      chbTodas(Captioned<fw::CheckBox>(*this, "chbTodas", grbSituacao, "Todas")),
      grbVendedor(Group(*this, "grbVendedor", grbFiltroPadrao, "Vendedor")),
      rbtTVendedor(Captioned<fw::RadioButton>(*this, "rbtTVendedor", grbVendedor, "Todos")),
      rbtLVendedor(Captioned<fw::RadioButton>(*this, "rbtLVendedor", grbVendedor, "Lista")),
      sbtVendedor(Add<fw::SpeedButton>("sbtVendedor", &grbVendedor)),
      grbCliente(Group(*this, "grbCliente", grbFiltroPadrao, "Cliente")),
      rbtTCliente(Captioned<fw::RadioButton>(*this, "rbtTCliente", grbCliente, "Todos")),
      rbtLCliente(Captioned<fw::RadioButton>(*this, "rbtLCliente", grbCliente, "Lista")),
      sbtCliente(Add<fw::SpeedButton>("sbtCliente", &grbCliente)),
      grbTipoServ(Group(*this, "grbTipoServ", grbFiltroPadrao, "Tipo de Serviço")),
      rbtTTipoServ(Captioned<fw::RadioButton>(*this, "rbtTTipoServ", grbTipoServ, "Todos")),
      rbtLTipoServ(Captioned<fw::RadioButton>(*this, "rbtLTipoServ", grbTipoServ, "Lista")),
      sbtTipoServ(Add<fw::SpeedButton>("sbtTipoServ", &grbTipoServ)),
      grbTipoEven(Group(*this, "grbTipoEven", grbFiltroPadrao, "Tipo de Evento")),
      rbtTTipoEven(Captioned<fw::RadioButton>(*this, "rbtTTipoEven", grbTipoEven, "Todos")),
      rbtLTipoEven(Captioned<fw::RadioButton>(*this, "rbtLTipoEven", grbTipoEven, "Lista")),
      sbtTipoEven(Add<fw::SpeedButton>("sbtTipoEven", &grbTipoEven)),
      grbProduto(Group(*this, "grbProduto", grbFiltroPadrao, "Produto")),
      rbtTProduto(Captioned<fw::RadioButton>(*this, "rbtTProduto", grbProduto, "Todos")),
      rbtLProduto(Captioned<fw::RadioButton>(*this, "rbtLProduto", grbProduto, "Lista")),
      sbtProduto(Add<fw::SpeedButton>("sbtProduto", &grbProduto)),
      grbMaoObra(Group(*this, "grbMaoObra", grbFiltroPadrao, "Mão de Obra")),
      rbtTMaoObra(Captioned<fw::RadioButton>(*this, "rbtTMaoObra", grbMaoObra, "Todos")),
      rbtLMaoObra(Captioned<fw::RadioButton>(*this, "rbtLMaoObra", grbMaoObra, "Lista")),
      sbtMaoObra(Add<fw::SpeedButton>("sbtMaoObra", &grbMaoObra)),
      grbNovoClie(Group(*this, "grbNovoClie", grbFiltroPadrao, "Novo Cliente")),
      edtNovoClie(Add<fw::Edit>("edtNovoClie", &grbNovoClie)),
      grbTitulo(Group(*this, "grbTitulo", grbFiltroPadrao, "Título")),
      edtTitulo(Add<fw::Edit>("edtTitulo", &grbTitulo)),
      sbtLimpa(Add<fw::SpeedButton>("sbtLimpa", &panBotoes)),
      criteria_(&criteria),
      branch_(std::move(branch)) {
  SetCaption("Filtro de Orçamento");
  sbtLimpa.SetCaption("Desfazer");
  sbtLimpa.Hint = "Desfazer";
  // Handlers are hooked only after every control exists, since the lambdas capture pointers to
  // them.
  Wire();
}

TfrmFiltroOrcaFesta::~TfrmFiltroOrcaFesta() = default;

// This only re-points the dialog; the controls pick up the new criteria in FormActivate through
// ShowCriteria.
void TfrmFiltroOrcaFesta::SetCriteria(FilterCriteria& criteria, std::string branch) {
  criteria_ = &criteria;
  branch_ = std::move(branch);
}

// Built afresh on each call, with pointers into this form. Wire and the sbt*Click handlers rely on
// the index order: 0 sellers, 1 clients, 2 service types, 3 event types, 4 products, 5 labour.
std::array<TfrmFiltroOrcaFesta::ListGroup, 6> TfrmFiltroOrcaFesta::ListGroups() {
  // In the order the confirmation checks them.
  return {{
      {&rbtTVendedor, &rbtLVendedor, &sbtVendedor, &stVendedor, "stVendedor", "LVendedor",
       &FilterCriteria::boTodosVend, &FilterCriteria::stListaVend},
      {&rbtTCliente, &rbtLCliente, &sbtCliente, &stCliente, "stCliente", "LCliente", &FilterCriteria::boTodosClie,
       &FilterCriteria::stListaClie},
      {&rbtTTipoServ, &rbtLTipoServ, &sbtTipoServ, &stTipoServ, "stTipoServ", "LTipoServ",
       &FilterCriteria::boTodosTpServ, &FilterCriteria::stListaTpServ},
      {&rbtTTipoEven, &rbtLTipoEven, &sbtTipoEven, &stTipoEven, "stTipoEven", "LTipoEven",
       &FilterCriteria::boTodosTpEven, &FilterCriteria::stListaTpEven},
      {&rbtTProduto, &rbtLProduto, &sbtProduto, &stProduto, "stProduto", "LProduto", &FilterCriteria::boTodosProd,
       &FilterCriteria::stListaProd},
      {&rbtTMaoObra, &rbtLMaoObra, &sbtMaoObra, &stMaoObra, "stMaoObra", "LMaoObra",
       &FilterCriteria::boTodosMaoObra, &FilterCriteria::stListaMaoObra},
  }};
}

// The ten situation boxes with their criteria flags; chbTodas is not among them, so no loop over
// this treats it as a situation.
std::array<TfrmFiltroOrcaFesta::Situation, 10> TfrmFiltroOrcaFesta::Situations() {
  return {{
      {&chbPendente, &FilterCriteria::boPendente},
      {&chbAprovado, &FilterCriteria::boAprovado},
      {&chbFechado, &FilterCriteria::boFechado},
      {&chbTotalmente, &FilterCriteria::boExecTotalmente},
      {&chbEncerrado, &FilterCriteria::boEncerrado},
      {&chbCancelado, &FilterCriteria::boCancelado},
      {&chbProducao, &FilterCriteria::boExecProducao},
      {&chbMateriais, &FilterCriteria::boExecMateriais},
      {&chbAdiado, &FilterCriteria::boAdiado},
      {&chbDistrato, &FilterCriteria::boDistrato},
  }};
}

void TfrmFiltroOrcaFesta::Wire() {
  // Only the start has a change handler, so editing the end never touches the start.
  medDeIntervalo.OnChange = [this](fw::Control&) { medDeIntervaloChange(); };
  medDeIntervalo.OnExit = [this](fw::Control&) { medDeIntervaloExit(); };
  medAteIntervalo.OnExit = [this](fw::Control&) { medAteIntervaloExit(); };
  // Each date edit checks itself on leaving; the lambda captures the edit's pointer by value, not
  // the loop variable.
  for (fw::DateEditPlus* date : {&depDeEvento, &depAteEvento, &depDeValidade, &depAteValidade}) {
    date->OnExit = [date](fw::Control&) { date->CheckValidDate(); };
  }
  chbTodas.OnClick = [this](fw::Control&) { chbTodasClick(); };
  sbtLimpa.OnClick = [this](fw::Control&) { sbtLimpaClick(); };

  // The array is a temporary; WireListGroup copies only the pointers it needs into the handlers,
  // so nothing refers to it after Wire returns.
  const auto groups = ListGroups();
  WireListGroup(groups[0], &TfrmFiltroOrcaFesta::sbtVendedorClick);
  WireListGroup(groups[1], &TfrmFiltroOrcaFesta::sbtClienteClick);
  WireListGroup(groups[2], &TfrmFiltroOrcaFesta::sbtTipoServClick);
  WireListGroup(groups[3], &TfrmFiltroOrcaFesta::sbtTipoEvenClick);
  WireListGroup(groups[4], &TfrmFiltroOrcaFesta::sbtProdutoClick);
  WireListGroup(groups[5], &TfrmFiltroOrcaFesta::sbtMaoObraClick);
}

// "Todos" disables the list button, "Lista" enables it; F9 on "Lista" opens the list.
void TfrmFiltroOrcaFesta::WireListGroup(const ListGroup& group, void (TfrmFiltroOrcaFesta::*open)()) {
  fw::SpeedButton* button = group.botao;
  group.todos->OnClick = [button](fw::Control&) { button->SetEnabled(false); };
  group.lista->OnClick = [button](fw::Control&) { button->SetEnabled(true); };
  group.lista->OnKeyDown = [button](fw::Control&, int& key, unsigned shift) {
    if (key != fw::VK_F9 || shift != fw::ssNone) return;
    key = 0;
    if (button->Enabled()) button->Click();
  };
  // open is a member-function pointer, so each group's button calls its own sbt*Click on this
  // form.
  button->OnClick = [this, open](fw::Control&) { (this->*open)(); };
}

void TfrmFiltroOrcaFesta::FormCreate() {
  TfrmFiltroPadrao::FormCreate();
  // The date edits start empty; Notify::No keeps their change handlers from running while the form
  // is built.
  for (fw::DateEditPlus* date : {&depDeEvento, &depAteEvento, &depDeValidade, &depAteValidade}) {
    date->SetDate(DateTime(), fw::Notify::No);
  }
}

void TfrmFiltroOrcaFesta::FormActivate() {
  TfrmFiltroPadrao::FormActivate();
  // Runs on every activation, so a reused dialog shows the criteria as last confirmed, and an
  // earlier cancel leaves no trace in the controls.
  ShowCriteria();
  if (medDeIntervalo.CanFocus()) medDeIntervalo.SetFocus();
}

// The main screen's criteria as they were last confirmed.
void TfrmFiltroOrcaFesta::ShowCriteria() {
  const FilterCriteria& c = *criteria_;
  medDeIntervalo.SetText(c.stFiltOrcaDe, fw::Notify::No);
  medAteIntervalo.SetText(c.stFiltOrcaAte, fw::Notify::No);
  depDeEvento.SetDate(c.dtEvenDe, fw::Notify::No);
  depAteEvento.SetDate(c.dtEvenAte, fw::Notify::No);
  depDeValidade.SetDate(c.dtValiDe, fw::Notify::No);
  depAteValidade.SetDate(c.dtValiAte, fw::Notify::No);
  // chbTodas shows checked only when all ten flags are true; a single false flag leaves it clear.
  bool all = true;
  for (const Situation& s : Situations()) {
    s.box->SetChecked(c.*s.flag, fw::Notify::No);
    all = all && c.*s.flag;
  }
  chbTodas.SetChecked(all, fw::Notify::No);
  // For each group, the button is enabled only under Lista. The criteria's key list is copied into
  // the dialog's own, so keys chosen and then cancelled never reach the criteria.
  for (const ListGroup& g : ListGroups()) {
    const bool todos = c.*g.criteriaTodos;
    (todos ? g.todos : g.lista)->SetChecked(true, fw::Notify::No);
    g.botao->SetEnabled(!todos);
    *g.keys = c.*g.criteriaLista;
  }
  edtNovoClie.SetText(c.stFiltNovoClie, fw::Notify::No);
  edtTitulo.SetText(c.stFiltTitulo, fw::Notify::No);
}

void TfrmFiltroOrcaFesta::chbTodasClick() {
  for (const Situation& s : Situations()) {
    // Only enabled boxes follow Todas; a disabled box keeps its state.
    if (s.box->Enabled()) s.box->SetChecked(chbTodas.Checked());
  }
}

// Writes the text back normalised to kNumberWidth by Ajusta, without firing the edit's change
// handler, so normalising the start does not clear the end through medDeIntervaloChange.
void TfrmFiltroOrcaFesta::SetNumber(fw::MaskEdit& edit, const std::string& text) {
  edit.SetText(fw::Ajusta(text, kNumberWidth), fw::Notify::No);
}

// Any edit of the start empties the end, which medDeIntervaloExit then refills from the start.
void TfrmFiltroOrcaFesta::medDeIntervaloChange() { medAteIntervalo.SetText("", fw::Notify::No); }

// Runs only when the end is empty: the start is normalised and copied into it. If an end was
// already typed, the start stays as typed until confirmation.
void TfrmFiltroOrcaFesta::medDeIntervaloExit() {
  if (!fw::EmptyString(medAteIntervalo.Text())) return;
  SetNumber(medDeIntervalo, medDeIntervalo.Text());
  medAteIntervalo.SetText(medDeIntervalo.Text(), fw::Notify::No);
}

void TfrmFiltroOrcaFesta::medAteIntervaloExit() { SetNumber(medAteIntervalo, medAteIntervalo.Text()); }

void TfrmFiltroOrcaFesta::sbtLimpaClick() {
  for (fw::Edit* edit : {static_cast<fw::Edit*>(&medDeIntervalo), static_cast<fw::Edit*>(&medAteIntervalo),
                         static_cast<fw::Edit*>(&depDeEvento), static_cast<fw::Edit*>(&depAteEvento),
                         static_cast<fw::Edit*>(&depDeValidade), static_cast<fw::Edit*>(&depAteValidade),
                         &edtNovoClie, &edtTitulo}) {
    // The date edits are cleared through their Edit base, with no handlers notified.
    edit->SetText("", fw::Notify::No);
  }
  for (const Situation& s : Situations()) s.box->SetChecked(s.box == &chbPendente, fw::Notify::No);
  chbTodas.SetChecked(false, fw::Notify::No);
  for (const ListGroup& g : ListGroups()) {
    g.todos->SetChecked(true, fw::Notify::No);
    g.botao->SetEnabled(false);
  }
}

void TfrmFiltroOrcaFesta::SaveOptions(fw::OptionList& options) {
  for (const ListGroup& g : ListGroups()) options.Set(g.optionKey, *g.keys);
  // These three names are stored as empty strings on every save.
  for (const char* unused : {"stNrPedido", "stNovoClie", "stTitulo"}) options.Set(unused, "");
}

void TfrmFiltroOrcaFesta::LoadOptions(const fw::OptionList& options) {
  for (const ListGroup& g : ListGroups()) {
    // An option missing from the set leaves that group's key list as it was.
    if (auto keys = options.Get(g.optionKey)) *g.keys = *keys;
  }
  // The set's own values win over what "Todas" and the change of "from" did
  // while the controls were being set.
  for (const Situation& s : Situations()) {
    // A saved value of "S" checks the box, any other saved value clears it, and a missing one
    // leaves it untouched.
    if (auto value = options.Get(s.box->Name())) s.box->SetChecked(*value == "S", fw::Notify::No);
  }
  // The end is restored last so that a saved end survives, and it is written as saved, not
  // normalised.
  if (auto value = options.Get(medAteIntervalo.Name())) medAteIntervalo.SetText(*value, fw::Notify::No);
}

}  // namespace qev::module
