// Cancel: the current line of the page's list after its own question, or
// the whole quote after the framework's; then the installments, the
// buttons and fields, and the quote the user was on.
#include "framework/controls/db_edit.h"
#include "framework/events/handler_guard.h"
#include "framework/net/check_result_serv.h"
#include "framework/ui/busy_animation.h"
#include "framework/ui/results.h"
#include "framework/ui/ui.h"
#include "module/header/client_address.h"
#include "module/quote/browsing.h"
#include "module/quote/detail_list.h"
#include "module/quote/edit_modes.h"
#include "module/shell/module_globals.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

const char* const kQuoteKey = "CDFILIAL;NRORCAEVENTO;NRSEQORCAEVE";
// The payment mode "Pela Forma de Pagamento".
constexpr int kByPaymentForm = 2;

std::string Text(fw::ClientDataSet& cds, const char* field) {
  return cds.HasRows() ? cds.FieldByName(field).AsString() : std::string();
}

}  // namespace

bool EditModes::Ask(const fw::Messages& catalogue, const std::string& key) {
  return catalogue.ShowMsg(key, fw::MsgDlgType::Confirmation, fw::mbYesNo) == fw::mrYes;
}

void EditModes::sbtCancelarClick() {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  for (const auto& list : f.Details().All()) list->BeforeCancel();
  const std::string number = q.Active() ? q.FieldByName("NRORCAEVENTO").AsString() : std::string();
  const std::string sequence = q.Active() ? q.FieldByName("NRSEQORCAEVE").AsString() : std::string();
  const int paymentMode = f.drgFormPgto.ItemIndex();
  auto& guests = f.Get<fw::DBEdit>("dbeNrConvidados");
  if (guests.Text() == "-") guests.SetText("0");

  bool wholeQuote = false;
  DetailList* list = f.Details().Active();
  if (list != nullptr && list->CancelsLine()) {
    if (!Ask(f.msgPadrao, list->CancelQuestion())) return;
    list->CancelLine();
  } else {
    if (!Ask(f.msgMensagensPadroes, "Canc")) return;
    CancelQuote();
    wholeQuote = true;
  }

  if (paymentMode == kByPaymentForm) RestoreInstallments();
  f.boDescVerificado = false;
  for (const char* name : {"edtQtParcelas", "edtPrazoDias", "edtDesc"}) f.Get<fw::Edit>(name).Clear(fw::Notify::No);
  f.HabilitaBotoes();
  f.HabilitaCampos();

  if (paymentMode == kByPaymentForm && f.cdsPrazoPgto.Active() && !f.cdsPrazoPgto.IsEmpty() && wholeQuote) {
    f.sbtVerificarClick();
    q.Locate(kQuoteKey, {f.medCdFilial.Text(), number, sequence});
  }
  if (q.Active() && !q.IsEmpty() && q.FieldByName("NRORCAEVENTO").AsString() != number) {
    q.Locate(kQuoteKey, {f.medCdFilial.Text(), number, sequence});
  }
}

void EditModes::CancelQuote() {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  const auto& lists = f.Details().All();
  {
    fw::DetachHandler keep(f.dtsPadrao.OnStateChange);
    for (const auto& list : lists) {
      if (list->DiscardsBeforeQuote()) list->Discard();
    }
    if (q.Editing()) {
      // A text the field has not taken yet goes in before the record is cancelled.
      if (auto* edit = dynamic_cast<fw::DBEdit*>(f.ActiveControl());
          edit && edit->GetDataSource() == &f.dtsPadrao && edit->Modified()) {
        try {
          edit->UpdateRecord();
        } catch (const std::exception&) {
          // The cancel drops it anyway.
        }
      }
      q.Cancel();
    }
    if (q.Active()) q.CancelUpdates();
    // Every list of the quote goes back to what was loaded, so that nothing
    // cancelled travels with a later confirmation.
    for (const auto& list : lists) {
      if (!list->DiscardsBeforeQuote()) list->Discard();
    }
    for (const auto& list : lists) list->AfterQuoteCancel();
  }
  f.dtsPadraoStateChange();

  const std::string address = Text(q, "IDENDENTOREV");
  inEndeCliente = address == "C" ? 1 : address == "P" ? 2 : 0;
  f.Get<fw::ComboBox>("cbbEndeCliente").SetItemIndex(inEndeCliente);
  f.Address().EnderecoDoCliente();
  f.stNrOrcaPai.clear();
  boOrcaPadrao = false;
}

// Installments by payment form: reloaded; a regeneration the cancel undid
// leaves none stored, and the copy taken before it is put back.
void EditModes::RestoreInstallments() {
  f.Browsing().GetPrazoPgto();
  fw::ClientDataSet& copy = f.cdsCancOperPrazoPgto;
  if (!f.cdsPrazoPgto.IsEmpty() || !copy.Active() || copy.IsEmpty()) return;
  {
    fw::BusyAnimation busy;
    Variant result = f.netOrcaFesta.Call("CancOperacao", {copy.Data()});
    fw::CheckResultServ(result, true, 0);
  }
  f.Browsing().GetPrazoPgto();
}

void EditModes::cdsOrcaFestaAfterCancel() {
  for (fw::ClientDataSet* cds : {&f.cdsObsExt, &f.cdsObsInt}) {
    if (cds->Active()) cds->CancelUpdates();
  }
  f.Browsing().cdsOrcaFestaAfterScroll();
}

}  // namespace qev::module
