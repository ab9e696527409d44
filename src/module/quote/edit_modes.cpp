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
#include "module/header/client_address.h"
#include "module/header/header_checks.h"
#include "module/quote/detail_list.h"
#include "module/shell/module_globals.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

// Returns an empty string when the dataset is closed or has no rows, so fields can be read before
// anything is loaded. For example, NewQuoteDefaults gets empty price codes when cdsParamOrca is
// empty.
std::string Text(fw::ClientDataSet& cds, const char* field) {
  return cds.Active() && !cds.IsEmpty() ? cds.FieldByName(field).AsString() : std::string();
}

}  // namespace

// ---- Include ----

void EditModes::sbtIncluirClick() {
  // If no registered detail list is shown on the active page, Include falls back to the base
  // screen's own Include.
  DetailList* list = f.Details().Active();
  if (list == nullptr) {
    f.fw::TfrmPadrao::sbtIncluirClick();
    return;
  }
  // This runs before the list is asked to include. It therefore runs even when the list then
  // declines, and a false from Include ends the method with the buttons untouched.
  RefuseCancellationQuote(f);
  if (!list->Include()) return;
  QuoteFollowsDetail(f);
  f.HabilitaBotoes();
  fw::Control* editor = list->Editor();
  // Focus goes to the list's own editor when it has one, and otherwise to the default grid.
  FocusIfPossible(f, editor != nullptr ? *editor : f.dbgPadrao);
}

// ---- A new quote ----

void EditModes::cdsOrcaFestaBeforeInsert() {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  {
    fw::BusyAnimation busy;
    // Asks the server for the highest sequence of the current branch and quote number. The busy
    // animation lives only for the call and the load.
    Variant result = f.netOrcaFesta.Call("GetMaiorSeqOrca", {Text(q, "CDFILIAL"), Text(q, "NRORCAEVENTO")});
    fw::CheckResultServ(result, true, 0);
    TfrmOrcaFesta::LoadElement(cdsMaiorSeqOrca, result);
  }
  const std::string highest = Text(cdsMaiorSeqOrca, "NRSEQORCAEVE");
  // The next sequence is the highest plus one, passed to Ajusta with 2. For example, "03" gives 4.
  // atoi yields 0 for an empty or non-numeric value, so a quote with no sequence loaded gives 1.
  stNrSeq = fw::Ajusta(std::to_string(std::atoi(highest.c_str()) + 1), 2);
}

void EditModes::cdsOrcaFestaAfterInsert() {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  f.Header().ClearRepeatWarning();
  f.ShowPage(f.tshFormulario);
  // The registered-client state is set without notification: situation "C", the radio button
  // checked, and the address source at index 0. Change handlers therefore do not run mid-insert.
  q.FieldByName("IDSITCLIOREV").SetAsString("C");
  f.Get<fw::RadioButton>("rbtClieJaCad").SetChecked(true, fw::Notify::No);
  f.Get<fw::ComboBox>("cbbEndeCliente").SetItemIndex(0);
  f.Address().ClienteJaCad(true);

  // Clearing must come before the defaults. ClearDisplays blanks depDataValidade, edtPreBase and
  // edtPrcBase, which NewQuoteDefaults then fills.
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
    // A closed list is created empty rather than emptied. An open one first has a pending edit
    // cancelled, so no half-edited row survives.
    if (!cds->Active()) {
      cds->CreateDataSet();
      continue;
    }
    if (cds->Editing()) cds->Cancel();
    cds->EmptyDataSet();
  }
  for (const char* name : {"nedTotalItem", "nedVrMaoObra", "nedDesconto", "nedTotLiq", "nedTotReali", "nedSalao"}) {
    // The totals are zeroed without notification, so no recalculation handler fires on an empty
    // quote.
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
  f.Get<fw::Edit>("edtDigitador").SetText(login.NomeOperador, fw::Notify::No);
  // Sequence "00" marks a main quote. Enabling tests it to open the header and the payment page.
  q.FieldByName("NRSEQORCAEVE").SetAsString("00");
  q.FieldByName("IDSITUORCEVE").SetAsString("1");
  // Validity is today plus QTDIAVALORCA days. For example, 15 gives today+15. Without parameters
  // the date is today.
  const double validDays = HasParams() ? params.FieldByName("QTDIAVALORCA").AsFloat() : 0;
  f.Get<fw::DateEditPlus>("depDataValidade").SetDate(DateTime::Today().AddDays(validDays), fw::Notify::No);
  q.FieldByName("CDPREBAMOBRA").SetAsString(Text(params, "CDPREBAMOBRA"));
  f.Get<fw::Edit>("edtPreBase").SetText(Text(params, "DSPRECOMAOOBRA"), fw::Notify::No);
  q.FieldByName("CDPRECOBASE").SetAsString(Text(params, "CDPBASEITEM"));
  f.Get<fw::Edit>("edtPrcBase").SetText(Text(params, "DSPRECOITEM"), fw::Notify::No);
}

bool EditModes::HasParams() const { return f.cdsParamOrca.Active() && !f.cdsParamOrca.IsEmpty(); }

void EditModes::GeraPrxNrOrca() {
  // Numbering only applies while the quote is being inserted. boInsere is set before either early
  // return below.
  if (f.cdsOrcaFesta.State() != fw::DataSetState::Insert) return;
  boInsere = true;
  auto& number = f.Get<fw::Control>("medNrOrcamento");
  if (!f.stNrOrcaPai.empty()) {
    // A child quote keeps its parent's number.
    number.SetText(f.stNrOrcaPai, fw::Notify::No);
    return;
  }
  // A boOrcaPadrao quote keeps whatever number is already shown and does not ask the server.
  if (boOrcaPadrao) return;
  Variant result;
  {
    fw::BusyAnimation busy;
    result = f.netOrcaFesta.Call("GetPrxOrcamento", {f.medCdFilial.Text(), f.Get<fw::Control>("dbeVendedor").Text()});
    fw::CheckResultServ(result, true, 0);
  }
  // The server's next number for this branch and salesperson is shown through Ajusta with 10.
  number.SetText(fw::Ajusta(result.AsString(), 10), fw::Notify::No);
}

// ---- Alter ----

void EditModes::sbtAlterarClick() {
  DetailList* list = f.Details().Active();
  // The quote itself is altered when no list is shown or the list's Alter returns false. The
  // buttons are refreshed either way.
  if (list == nullptr || !list->Alter()) AlterQuote();
  f.HabilitaBotoes();
}

void EditModes::AlterQuote() {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  if (!q.Active() || q.IsEmpty()) return;
  // From the list the header is what gets altered.
  if (f.pgcPadrao.ActivePage() == &f.tshFolhaDados) f.ShowPage(f.tshFormulario);
  q.Edit();

  // Source index 1 means the client's address. A new client's lists are fetched only if
  // cdsEndeNovoClie is still empty, so a repeated Alter does not reload them. A registered client
  // is fetched only when cdsCliente is closed or empty, and is then put into edit with the quote.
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
  // The shown detail list joins the quote's edit, then the page-change logic reruns for the
  // current page.
  if (DetailList* list = f.Details().Active()) list->AlterWithQuote();
  f.pgcPadraoChange();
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
  // Each element is skipped when null, leaving that list as it was.
  if (!result[6].IsNull()) {
    TfrmOrcaFesta::LoadElement(f.cdsEndeNovoClie, result[6]);
    f.cdsEndeNovoClie.Edit();
  }
  if (!result[7].IsNull()) TfrmOrcaFesta::LoadElement(f.cdsInteclieOrev, result[7]);
}

}  // namespace qev::module
