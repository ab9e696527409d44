// Include and Alter by the active page, a new quote's defaults and its
// number. Cancel lives in edit_modes_cancel.cpp.
#include "module/quote/edit_modes.h"

#include <cstdlib>

#include "framework/controls/date_edit_plus.h"
#include "framework/events/handler_guard.h"
#include "framework/login/login_context.h"
#include "framework/net/check_result_serv.h"
#include "framework/routines/control_routines.h"
#include "framework/routines/mens_erro.h"
#include "framework/routines/strings.h"
#include "framework/ui/busy_animation.h"
#include "module/header/header_checks.h"
#include "module/shell/module_globals.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

std::string Text(fw::ClientDataSet& cds, const char* field) {
  return cds.Active() && !cds.IsEmpty() ? cds.FieldByName(field).AsString() : std::string();
}

}  // namespace

bool EditModes::Editing(const fw::ClientDataSet& cds) {
  return cds.State() == fw::DataSetState::Edit || cds.State() == fw::DataSetState::Insert;
}

EditModes::Page EditModes::ActivePage() const {
  const fw::TabSheet* page = f.pgcPadrao.ActivePage();
  if (page == &f.tshItens) return Page::Items;
  if (page == &f.tshMaoObra) return Page::Labour;
  if (page == &f.tshDadosAdic) return Page::Halls;
  if (page == &f.tshObservacao) {
    return f.pgcObservacao.ActivePage() == &f.tshObsExt ? Page::ExternalObs : Page::InternalObs;
  }
  return Page::Quote;
}

void EditModes::RefuseCancellationQuote() const {
  if (Text(f.cdsOrcaFesta, "IDORCAFILHODISTRATO") == "S") fw::MensErro(f.Msg("ORCA_N_MODIF"), true);
}

// Every list puts the quote into edit when one of its lines goes into edit
// or insert, so that Confirm and Cancel act on the whole quote.
void EditModes::QuoteFollowsDetail() {
  if (f.cdsOrcaFesta.State() == fw::DataSetState::Browse && !f.cdsOrcaFesta.IsEmpty()) f.cdsOrcaFesta.Edit();
}

bool EditModes::Inside(const fw::Control& control, const fw::Control& container) {
  for (const fw::Control* p = control.Parent(); p; p = p->Parent()) {
    if (p == &container) return true;
  }
  return false;
}

void EditModes::FocusIfPossible(fw::Control& control) {
  if (f.ActiveControl() != &control && control.CanFocus()) f.FocusControl(control);
}

// ---- Include ----

void EditModes::sbtIncluirClick() {
  const Page page = ActivePage();
  if (page == Page::Quote) {
    f.fw::TfrmPadrao::sbtIncluirClick();
    return;
  }
  RefuseCancellationQuote();
  switch (page) {
    case Page::ExternalObs:
      // One external observation per quote.
      if (f.cdsObsExt.IsEmpty()) {
        f.cdsObsExt.Insert();
      } else {
        f.cdsObsExt.Edit();
      }
      break;
    case Page::InternalObs:
      f.cdsObsInt.Insert();
      break;
    case Page::Items:
      f.cdsItemOrca.Insert();
      break;
    case Page::Labour:
      f.VrTotalMaoObra("");
      f.cdsMaoObra.Insert();
      break;
    case Page::Halls:
      // A closed quote gets no new hall.
      if (Text(f.cdsOrcaFesta, "IDSITUORCEVE") == "3") return;
      f.cdsSalaoEven.Insert();
      break;
    case Page::Quote:
      break;
  }
  QuoteFollowsDetail();
  f.HabilitaBotoes();
  FocusIfPossible(PageEditor(page));
}

fw::Control& EditModes::PageEditor(Page page) const {
  switch (page) {
    case Page::ExternalObs:
      return f.Get<fw::Control>("memObsExt");
    case Page::InternalObs:
      return f.dbgObsInt;
    case Page::Items:
      return f.dbgItensOrca;
    case Page::Labour:
      return f.dbgMaoObra;
    case Page::Halls:
      return f.dbgSalaoOrca;
    case Page::Quote:
      break;
  }
  return f.dbgPadrao;
}

// ---- A new quote ----

void EditModes::cdsOrcaFestaBeforeInsert() {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  {
    fw::BusyAnimation busy;
    Variant result = f.netOrcaFesta.Call("GetMaiorSeqOrca", {Text(q, "CDFILIAL"), Text(q, "NRORCAEVENTO")});
    fw::CheckResultServ(result, true, 0);
    TfrmOrcaFesta::LoadElement(cdsMaiorSeqOrca, result);
  }
  const std::string highest = Text(cdsMaiorSeqOrca, "NRSEQORCAEVE");
  stNrSeq = fw::Ajusta(std::to_string(std::atoi(highest.c_str()) + 1), 2);
}

void EditModes::cdsOrcaFestaAfterInsert() {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  f.Header().ClearRepeatWarning();
  f.ShowPage(f.tshFormulario);
  q.FieldByName("IDSITCLIOREV").SetAsString("C");
  f.Get<fw::RadioButton>("rbtClieJaCad").SetChecked(true, fw::Notify::No);
  f.Get<fw::ComboBox>("cbbEndeCliente").SetItemIndex(0);
  f.ClienteJaCad(true);

  ClearDisplays();
  EmptyDetails();
  NewQuoteDefaults();
}

void EditModes::ClearDisplays() {
  for (const char* name : {"medNrOrcamento", "edtTipoEvento", "edtVendedor", "edtCliente", "edtTipoServ", "edtNmPais",
                           "edtNmMuniClie", "dbePrecoBase", "edtPreBase", "edtEscola", "edtCurso", "depDataValidade",
                           "depData", "depDtConclCurso", "medHora", "medDuracao", "medIniServico", "edtPrcBase",
                           "edtNmTipoRece", "edtNmTipoCont", "edtNmInterlocutor", "nedVrConvExtAdu", "nedVrConvExtCri",
                           "nedPercentJuros"}) {
    f.Get<fw::Control>(name).SetText("", fw::Notify::No);
  }
  f.Get<fw::Label>("lblCliente").SetCaption("");
  stVdTpEvento.clear();
}

void EditModes::EmptyDetails() {
  for (fw::ClientDataSet* cds :
       {&f.cdsItemOrca, &f.cdsMaoObra, &f.cdsItemOrcaAux, &f.cdsSalaoEvenAux, &f.cdsMaoObraAux, &f.cdsOpcao,
        &f.cdsTotalizacao, &f.cdsEndeNovoClie, &f.cdsInteclieOrev, &f.cdsSalaoEven, &f.cdsCalcCusto, &f.cdsLogAltIt}) {
    if (!cds->Active()) {
      cds->CreateDataSet();
      continue;
    }
    if (Editing(*cds)) cds->Cancel();
    cds->EmptyDataSet();
  }
  for (const char* name : {"nedTotalItem", "nedVrMaoObra", "nedDesconto", "nedTotLiq", "nedTotReali", "nedSalao"}) {
    f.Get<fw::NumberEdit>(name).SetNumber(0, fw::Notify::No);
  }
}

void EditModes::NewQuoteDefaults() {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  fw::ClientDataSet& params = f.cdsParamOrca;
  const fw::LoginContext& login = fw::Login();
  q.FieldByName("CDFILIAL").SetAsString(f.medCdFilial.Text());
  q.FieldByName("DTINCLORCEVE").SetAsDateTime(DateTime::Now());
  q.FieldByName("CDOPEINCOREV").SetAsString(login.Operador);
  q.FieldByName("NMOPERADOR").SetAsString(login.NomeOperador);
  f.Get<fw::Edit>("edtDigitador").SetText(login.NomeOperador, fw::Notify::No);
  q.FieldByName("NRSEQORCAEVE").SetAsString("00");
  q.FieldByName("IDSITUORCEVE").SetAsString("1");
  const double validDays = HasParams() ? params.FieldByName("QTDIAVALORCA").AsFloat() : 0;
  f.Get<fw::DateEditPlus>("depDataValidade").SetDate(DateTime::Today().AddDays(validDays), fw::Notify::No);
  q.FieldByName("CDPREBAMOBRA").SetAsString(Text(params, "CDPREBAMOBRA"));
  f.Get<fw::Edit>("edtPreBase").SetText(Text(params, "DSPRECOMAOOBRA"), fw::Notify::No);
  q.FieldByName("CDPRECOBASE").SetAsString(Text(params, "CDPBASEITEM"));
  f.Get<fw::Edit>("edtPrcBase").SetText(Text(params, "DSPRECOITEM"), fw::Notify::No);
}

bool EditModes::HasParams() const { return f.cdsParamOrca.Active() && !f.cdsParamOrca.IsEmpty(); }

void EditModes::GeraPrxNrOrca() {
  if (f.cdsOrcaFesta.State() != fw::DataSetState::Insert) return;
  boInsere = true;
  auto& number = f.Get<fw::Control>("medNrOrcamento");
  if (!f.stNrOrcaPai.empty()) {
    // A child quote keeps its parent's number.
    number.SetText(f.stNrOrcaPai, fw::Notify::No);
    return;
  }
  if (boOrcaPadrao) return;
  Variant result;
  {
    fw::BusyAnimation busy;
    result = f.netOrcaFesta.Call("GetPrxOrcamento", {f.medCdFilial.Text(), f.Get<fw::Control>("dbeVendedor").Text()});
    fw::CheckResultServ(result, true, 0);
  }
  number.SetText(fw::Ajusta(result.AsString(), 10), fw::Notify::No);
}

// ---- Alter ----

void EditModes::sbtAlterarClick() {
  switch (ActivePage()) {
    case Page::ExternalObs:
      EditOrInsert(f.cdsObsExt);
      QuoteFollowsDetail();
      break;
    case Page::InternalObs:
      EditOrInsert(f.cdsObsInt);
      QuoteFollowsDetail();
      FocusIfPossible(f.Get<fw::Control>("memObsInt"));
      break;
    case Page::Items:
      AlterItem();
      break;
    default:
      AlterQuote();
      break;
  }
  f.HabilitaBotoes();
}

void EditModes::EditOrInsert(fw::ClientDataSet& cds) {
  if (cds.IsEmpty()) {
    cds.Insert();
  } else {
    cds.Edit();
  }
}

void EditModes::AlterItem() {
  f.cdsItemOrca.Edit();
  QuoteFollowsDetail();
  {
    fw::DetachHandler keep(f.dbgItensOrca.OnColExit);
    const int quantity = fw::IndiceCol(f.dbgItensOrca, "QTITEMORCEVE");
    if (quantity >= 0) f.dbgItensOrca.SetSelectedIndex(quantity);
  }
  FocusIfPossible(f.dbgItensOrca);
  f.pgcPadraoChange();
}

void EditModes::AlterQuote() {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  if (!q.Active() || q.IsEmpty()) return;
  // From the list the header is what gets altered.
  const bool fromList = f.pgcPadrao.ActivePage() == &f.tshFolhaDados;
  if (fromList) f.ShowPage(f.tshFormulario);
  q.Edit();

  const int source = f.Get<fw::ComboBox>("cbbEndeCliente").ItemIndex();
  if (source == 1 && f.Get<fw::RadioButton>("rbtNovoClie").Checked() && f.cdsEndeNovoClie.IsEmpty()) {
    LoadNewClientLists();
  }
  if (source == 1 && f.Get<fw::RadioButton>("rbtClieJaCad").Checked()) {
    fw::ClientDataSet& client = f.DataSet("cdsCliente");
    if (!client.Active() || client.IsEmpty()) {
      fw::BusyAnimation busy;
      Variant result = f.netOrcaFesta.Call("GetCliente", {Text(q, "CDCLIENTE")});
      fw::CheckResultServ(result, true, 0);
      TfrmOrcaFesta::LoadElement(client, result);
    }
    client.Edit();
  }
  if (f.pgcPadrao.ActivePage() == &f.tshDadosAdic) {
    RefuseCancellationQuote();
    if (Text(q, "IDSITUORCEVE") != "3") {
      f.cdsSalaoEven.Edit();
      const int value = fw::IndiceCol(f.dbgSalaoOrca, "VRCOBAGENSALAO");
      if (value >= 0) f.dbgSalaoOrca.SetSelectedIndex(value);
      FocusIfPossible(f.dbgSalaoOrca);
    }
  }
  f.pgcPadraoChange();
  // Altered from the list, the header gets a field with the focus: the
  // title, which has no checks of its own, so that leaving it asks nothing
  // the user did not touch.
  const fw::Control* active = f.ActiveControl();
  if (fromList && f.pgcPadrao.ActivePage() == &f.tshFormulario && !(active && Inside(*active, f.tshFormulario))) {
    FocusIfPossible(f.Get<fw::Control>("dbeTitulo"));
  }
}

// The new client's addresses (element 6, put into edit) and interlocutors
// (element 7), each only when the server sends it.
void EditModes::LoadNewClientLists() {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  Variant result;
  {
    fw::BusyAnimation busy;
    result = f.netOrcaFesta.Call("GetGeral", {f.medCdFilial.Text(), Text(q, "NRORCAEVENTO"), Text(q, "NRSEQORCAEVE")});
    fw::CheckResultServ(result, true, 0);
  }
  if (!result[6].IsNull()) {
    TfrmOrcaFesta::LoadElement(f.cdsEndeNovoClie, result[6]);
    f.cdsEndeNovoClie.Edit();
  }
  if (!result[7].IsNull()) TfrmOrcaFesta::LoadElement(f.cdsInteclieOrev, result[7]);
}

}  // namespace qev::module
