// The conditions of the current quote and what they enable: the toolbar
// buttons (each menu item follows its button) and the fields of the pages.
#include "module/quote/enabling.h"

#include "framework/controls/date_edit_plus.h"
#include "framework/controls/memo.h"
#include "module/quote/detail_list.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

// True only in browse state, so insert and edit both count as not browsing.
bool Browsing(const fw::ClientDataSet& cds) { return cds.State() == fw::DataSetState::Browse; }

std::string Text(fw::ClientDataSet& cds, const char* field) {
  return cds.HasRows() ? cds.FieldByName(field).AsString() : std::string();
}

}  // namespace

// ---- Conditions ----

std::string Enabling::Situation() const { return Text(f.cdsOrcaFesta, "IDSITUORCEVE"); }
// "00" is the main quote's sequence; any other value is a child quote.
std::string Enabling::Sequence() const { return Text(f.cdsOrcaFesta, "NRSEQORCAEVE"); }

// A quote with no situation (no row, or a blank field) is changeable. Any situation other than "1"
// is not. With "1", an approver code blocks changes only when the branch's parameter is "S". For
// example, with parameter "S" and CDVENDAPROVCOM "12" the result is false; with parameter "N" it
// is true.
bool Enabling::Changeable() const {
  const std::string situation = Situation();
  if (situation.empty()) return true;
  if (situation != "1") return false;
  // Commercial approval blocks changes only where the branch uses it.
  const bool approvalInUse = Text(f.cdsParamOrca, "IDUTAPROVCOMORE") == "S";
  return !approvalInUse || Text(f.cdsOrcaFesta, "CDVENDAPROVCOM").empty();
}

// Unlike Changeable, this needs an actual situation "1", so it is false when there is no quote.
bool Enabling::Open() const { return Situation() == "1" && Changeable(); }

// A child sequence or a parent number keeps the header closed even on an open quote.
bool Enabling::HeaderOpen() const { return Open() && Sequence() == "00" && f.stNrOrcaPai.empty(); }

// Compares the shown event date with the main quote's DTEVENTO, by date part only. With no main
// rows, the comparison is against a default DateTime, so nearly any shown date counts as the
// quote's own.
bool Enabling::OwnEventDate() const {
  const DateTime shown = f.Get<fw::DateEditPlus>("depData").GetDate().DatePart();
  const fw::ClientDataSet& main = f.cdsVerifDtEvenOrc;
  const DateTime mainDate =
      main.HasRows() ? f.cdsVerifDtEvenOrc.FieldByName("DTEVENTO").AsDateTime().DatePart() : DateTime();
  return shown != mainDate;
}

// False while the quote is in edit or insert, has no row, or is not changeable. On the
// additional-data page it also needs the main sequence or an event date of its own.
bool Enabling::Actionable() const {
  const fw::ClientDataSet& q = f.cdsOrcaFesta;
  if (q.Editing() || !q.HasRows() || !Changeable()) return false;
  if (f.pgcPadrao.ActivePage() != &f.tshDadosAdic) return true;
  return Sequence() == "00" || OwnEventDate();
}

bool Enabling::HallFocus() const { return f.ActiveControl() == &f.dbgSalaoOrca; }

// ---- Buttons ----

bool Enabling::HallRule() const {
  // Every condition must hold: the quote not in edit, the additional-data page shown, the halls
  // browsing with the hall grid focused, a changeable quote, and either the main sequence or an
  // event date of its own.
  return !f.cdsOrcaFesta.Editing() && f.pgcPadrao.ActivePage() == &f.tshDadosAdic && Browsing(f.cdsSalaoEven) &&
         HallFocus() && Changeable() && (Sequence() == "00" || OwnEventDate());
}

bool Enabling::IncludeEnabled() const {
  const fw::TabSheet* page = f.pgcPadrao.ActivePage();
  const bool browse = Browsing(f.cdsOrcaFesta);
  const bool actionable = Actionable();
  const bool changeable = Changeable();
  // 1. The list; a new quote from the header.
  if (page == &f.tshFolhaDados && browse) return true;
  if (actionable && page == &f.tshFormulario && browse) return true;
  // 2. The detail list shown, by its own rule.
  const DetailList* list = f.Details().Active();
  // The shown list decides with the screen's three conditions, so its rule cannot see the page
  // checks made here.
  if (list != nullptr && list->IncludeAllowed({actionable, browse, changeable})) return true;
  // 3. A child quote on its main quote's event date.
  if (actionable && changeable && !OwnEventDate() && Sequence() != "00") return true;
  // 4. Installments of the main quote on the payment page.
  if (actionable && page == &f.tshFormaPgto && browse && Sequence() == "00" && changeable &&
      f.dbgPrazoPgClie.Visible()) {
    return true;
  }
  // 5. The hall rule.
  return HallRule();
}

// Requires an actionable quote. The list and form pages then always allow Alter, and a shown
// detail list decides for its own page. The payment page allows it only on the main quote, with
// installments browsing and present and the mode at index 2 (by payment form). Any other page
// refuses.
bool Enabling::AlterEnabled() const {
  if (!Actionable()) return false;
  const fw::TabSheet* page = f.pgcPadrao.ActivePage();
  if (page == &f.tshFolhaDados || page == &f.tshFormulario) return true;
  if (const DetailList* list = f.Details().Active()) return list->AlterAllowed();
  if (page == &f.tshFormaPgto) {
    return Sequence() == "00" && Browsing(f.cdsPrazoPgto) && f.cdsPrazoPgto.HasRows() && f.drgFormPgto.ItemIndex() == 2;
  }
  return false;
}

void Enabling::HabilitaBotoes() {
  // The framework's standard enabling runs first; everything below overrides it.
  f.HabilitaBotoesPadrao();
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  const fw::TabSheet* page = f.pgcPadrao.ActivePage();
  const bool browse = Browsing(q);
  const bool editing = q.Editing();
  const bool hasQuote = q.HasRows();
  const bool shown = browse && hasQuote;  // a saved quote on the screen
  const bool list = page == &f.tshFolhaDados;
  const bool items = page == &f.tshItens;
  const bool changeable = Changeable();
  const bool actionable = Actionable();
  const std::string situation = Situation();
  const std::string cancellation = Text(q, "IDORCAFILHODISTRATO");
  const bool hallFocus = HallFocus();
  const bool halls = Browsing(f.cdsSalaoEven) && f.cdsSalaoEven.HasRows();

  auto set = [this](const char* name, bool on) { f.Get<fw::Control>(name).SetEnabled(on); };

  f.sbtIncluir.SetEnabled(IncludeEnabled());
  const bool alter = AlterEnabled();
  f.sbtAlterar.SetEnabled(alter);
  // Delete follows exactly the same rule as Alter.
  f.sbtExcluir.SetEnabled(alter);
  // A detail line in edit is left by Confirm or Cancel like the quote.
  if (f.Details().AnyEditing()) {
    f.sbtConfirmar.SetEnabled(true);
    f.sbtCancelar.SetEnabled(true);
  }
  const bool unusualPage = page == &f.tshObservacao || page == &f.tshFormaPgto || page == &f.tshDadosAdic;
  // Search is off on the observation, payment and additional-data pages. The one exception is a
  // focused hall grid that is browsing and has rows.
  f.sbtProcurar.SetEnabled((shown && !unusualPage) || (page == &f.tshDadosAdic && hallFocus && halls));
  f.sbtVerificar.SetEnabled(!editing && hasQuote &&
                            (page != &f.tshDadosAdic || (hallFocus && Browsing(f.cdsSalaoEven))));
  f.sbtImprimir.SetEnabled(!editing && hasQuote);
  f.sbtFiltro.SetEnabled(!editing);
  set("sbtParamOrcPadrao", hasQuote && !editing);
  set("sbtImpLancPadrao", q.Active() && !editing && f.ActiveControl() != &f.medCdFilial && list);
  set("sbtImpOrca", shown && list);
  set("sbtIncOrcFilho", shown && list && situation < "7" && situation != "0");
  set("sbtImpCliente", shown && list && Text(q, "IDSITCLIOREV") == "N");

  const bool itemsBrowse = Browsing(f.cdsItemOrca);
  set("sbtPesqIngred", items && itemsBrowse && changeable);
  set("sbtPesqKit", items && changeable);
  set("sbtImpProd", items && changeable && Sequence() != "00");
  set("sbtDescGeral", !editing && items && f.cdsItemOrca.HasRows() && changeable);
  set("sbtCadAuto", shown && page == &f.tshObservacao && f.pgcObservacao.ActivePage() == &f.tshObsInt && changeable);
  set("sbtCalcular", shown && (items || page == &f.tshMaoObra) && changeable);
  set("btnSalCompPrecUnit", shown && items && changeable);
  // Requires IDORCAFILHODISTRATO to be exactly "N", so an empty value disables these buttons. By
  // contrast, sbtManuProdKitOrca below only excludes "S".
  const bool consult = items && cancellation == "N" && changeable && !editing;
  set("sbtConsultaProdVuz", consult);
  set("sbtMultGrupProd", consult);
  // Arranging items allows the quote to be in browse or edit, but not insert.
  const bool arrange = items && itemsBrowse && (browse || q.State() == fw::DataSetState::Edit) && changeable;
  for (const char* name : {"sbtOrdenarProd", "sbtRateioQtde", "sbtTrocaGrupo"}) set(name, arrange);
  set("sbtTpEvenServ", !f.cdsItemOrca.Editing() && items && situation == "1");
  f.HabilitaProcOrca();
  set("btnListaConv", shown && situation <= "6");
  set("btnContrato", shown && situation >= "2" && situation <= "6");
  set("sbtManuProdKitOrca", actionable && items && cancellation != "S");

  // The payment controls are set last, from the same changeable value.
  PaymentControls(changeable);
}

void Enabling::PaymentControls(bool changeable) {
  f.drgFormPgto.SetEnabled(changeable);
  // The fixed-day controls need the radio group enabled, which was just set from changeable, and
  // mode index 1.
  const bool fixedDay = f.drgFormPgto.Enabled() && f.drgFormPgto.ItemIndex() == 1;
  for (const char* name : {"speDiaFixo", "speParcela", "dckProxMes", "lblCom", "lblParcelas", "lblParenteses"}) {
    f.Get<fw::Control>(name).SetEnabled(fixedDay);
  }
  const bool byForm = f.drgFormPgto.Enabled() && f.drgFormPgto.ItemIndex() == 2;
  for (const char* name : {"dbeCDFORMPGTO", "grbParcAuto", "btpFormPgto"}) f.Get<fw::Control>(name).SetEnabled(byForm);
  const std::string count = f.Get<fw::Control>("edtQtParcelas").Text();
  const std::string days = f.Get<fw::Control>("edtPrazoDias").Text();
  const std::string form = f.Get<fw::Control>("dbeCDFORMPGTO").Text();
  bool positiveDays = false;
  try {
    // stoi throws on text with no leading number, and that case counts as not positive. For
    // example, "30" gives true, while "0" or "abc" give false.
    positiveDays = !days.empty() && std::stoi(days) > 0;
  } catch (const std::exception&) {
    positiveDays = false;
  }
  // Automatic installments need a positive amount, the by-form mode, a count, a form code and a
  // positive day term.
  f.Get<fw::Control>("sbtParcAutomatico")
      .SetEnabled(f.Get<fw::NumberEdit>("nedValorPgto").GetNumber() > 0 && byForm && !count.empty() &&
                  !form.empty() && positiveDays);
  f.dbgPrazoPgClie.EditingEnabled = changeable;
}

// ---- Fields ----

void Enabling::HabilitaCampos() {
  auto set = [this](const char* name, bool on) { f.Get<fw::Control>(name).SetEnabled(on); };
  const bool headerOpen = HeaderOpen();
  const bool open = Open();
  // The header rule is also stored on the screen in boCabecEditavel.
  f.boCabecEditavel = headerOpen;

  for (const char* name : {"grbOrcamento", "grbCliente", "grbInterlocutor", "grbTitulo", "grbContato", "grbDataHora",
                           "grbCaucao", "grbVrConvExtr", "dbeTipoEvento", "btnTipoEven", "lblEvento", "depData",
                           "lblDataEvento", "medHora", "lblHoraEvento", "medDuracao", "lblDuracao", "edtNrDias",
                           "lblNrDias"}) {
    set(name, headerOpen);
  }
  // The registered-client group and its lookup button open only when the header is open and that
  // radio button is checked.
  const bool registered = f.Get<fw::RadioButton>("rbtClieJaCad").Checked();
  set("grbClieJaCad", headerOpen && registered);
  set("btnCliente", headerOpen && registered);
  // The client address button serves sources 1 and 2. The address group below is editable only for
  // source 0.
  const int source = f.Get<fw::ComboBox>("cbbEndeCliente").ItemIndex();
  set("sbtEndeClie", headerOpen && (source == 1 || source == 2));

  set("cbbEndeCliente", open);
  set("grbEndereco", open && source == 0);
  for (const char* name :
       {"grbRealizado", "dbgObsInt", "memObsInt", "memObsExt", "fpnEditorInt", "fpnEditorExt", "dbgSalaoOrca",
        "dbeNrConvidados", "lblConvidados", "dbeAdultos", "lblAdultos", "dbeCriancas", "lblCriancas", "dbeCdTipoRece",
        "btnTipoRece", "dbeVendedor", "btnVend", "dbeTipoServ", "BtnPesquisa2", "lblContratantes", "panPrecoBase",
        "panPrecoMObra", "panNmFantasia"}) {
    set(name, open);
  }
  // These are always disabled, whatever the quote's state.
  for (const char* name : {"dbeSeq", "dbeSupervisor", "dbeGerente", "dbeNmGerente", "dbeNmSupervisor"}) {
    set(name, false);
  }

  // The check columns' own rules (items, labour) refine the editing per column.
  const bool lines = open || f.cdsOrcaFesta.State() == fw::DataSetState::Insert;
  // Insert also enables the item and labour grids, even when Open is false. The hall grid stays
  // tied to Open.
  f.dbgItensOrca.EditingEnabled = lines;
  f.dbgMaoObra.EditingEnabled = lines;
  f.dbgSalaoOrca.EditingEnabled = open;
}

// The screen's entries.
void TfrmOrcaFesta::HabilitaBotoes() { Enabling().HabilitaBotoes(); }
void TfrmOrcaFesta::HabilitaCampos() { Enabling().HabilitaCampos(); }

// The installment grid opens only once a positive amount and a payment form code are both entered.
void Enabling::SaidaCampos() {
  f.dbgPrazoPgClie.SetEnabled(f.Get<fw::NumberEdit>("nedValorPgto").GetNumber() > 0 &&
                              !f.Get<fw::Control>("dbeCDFORMPGTO").Text().empty());
}

}  // namespace qev::module
