// Cancel: the current line of the page's list after its own question, or
// the whole quote after the framework's; then the installments, the
// buttons and fields, and the quote the user was on.
#include "framework/controls/db_edit.h"
#include "framework/events/handler_guard.h"
#include "framework/net/check_result_serv.h"
#include "framework/ui/busy_animation.h"
#include "framework/ui/results.h"
#include "framework/ui/ui.h"
#include "module/quote/browsing.h"
#include "module/quote/edit_modes.h"
#include "module/shell/module_globals.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

const char* const kQuoteKey = "CDFILIAL;NRORCAEVENTO;NRSEQORCAEVE";
// The payment mode "Pela Forma de Pagamento".
constexpr int kByPaymentForm = 2;

std::string Text(fw::ClientDataSet& cds, const char* field) {
  return cds.Active() && !cds.IsEmpty() ? cds.FieldByName(field).AsString() : std::string();
}

// Drops the line being edited and every pending change of the list.
void Discard(fw::ClientDataSet& cds) {
  if (!cds.Active()) return;
  cds.Cancel();
  cds.CancelUpdates();
}

}  // namespace

bool EditModes::Ask(const fw::Messages& catalogue, const std::string& key) {
  return catalogue.ShowMsg(key, fw::MsgDlgType::Confirmation, fw::mbYesNo) == fw::mrYes;
}

void EditModes::sbtCancelarClick() {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  const std::string itemQuote = Text(f.cdsItemOrca, "NRORCAEVENTO");
  const std::string itemNumber = Text(f.cdsItemOrca, "NRITEMORCEVE");
  const std::string number = q.Active() ? q.FieldByName("NRORCAEVENTO").AsString() : std::string();
  const std::string sequence = q.Active() ? q.FieldByName("NRSEQORCAEVE").AsString() : std::string();
  const int paymentMode = f.drgFormPgto.ItemIndex();
  auto& guests = f.Get<fw::DBEdit>("dbeNrConvidados");
  if (guests.Text() == "-") guests.SetText("0");

  bool wholeQuote = false;
  const Page page = ActivePage();
  if (page == Page::Items && Editing(f.cdsItemOrca)) {
    if (!Ask(f.msgPadrao, "CANC_ITEM")) return;
    f.cdsItemOrca.Cancel();
  } else if (page == Page::Labour && Editing(f.cdsMaoObra)) {
    if (!Ask(f.msgPadrao, "CANC_MOBRA")) return;
    f.cdsMaoObra.Cancel();
  } else if (page == Page::InternalObs && Editing(f.cdsObsInt)) {
    if (!Ask(f.msgPadrao, "CANC_OBSINT")) return;
    f.cdsObsInt.Cancel();
  } else if (page == Page::Halls && Editing(f.cdsSalaoEven) && f.ActiveControl() == &f.dbgSalaoOrca) {
    if (!Ask(f.msgPadrao, "CANC_SALAO")) return;
    f.cdsSalaoEven.Cancel();
    if (f.cdsSalaoEven.IsEmpty() && f.cdsSalaoEven.HasChanges()) f.cdsSalaoEven.CancelUpdates();
  } else {
    if (!Ask(f.msgMensagensPadroes, "Canc")) return;
    CancelQuote(itemQuote, itemNumber);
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

void EditModes::CancelQuote(const std::string& itemQuote, const std::string& itemNumber) {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  {
    fw::DetachHandler keep(f.dtsPadrao.OnStateChange);
    Discard(f.cdsItemOrca);
    if (Editing(q)) {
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
    for (fw::ClientDataSet* cds : {&f.cdsMaoObra, &f.cdsObsExt, &f.cdsObsInt, &f.cdsPrazoPgto, &f.cdsSalaoEven,
                                   &f.cdsEndeNovoClie, &f.cdsInteclieOrev}) {
      Discard(*cds);
    }
    if (f.cdsLogAltIt.Active()) f.cdsLogAltIt.EmptyDataSet();
    if (f.cdsItemOrca.Active() && f.cdsItemOrca.State() == fw::DataSetState::Browse && !f.cdsItemOrca.IsEmpty() &&
        f.cdsItemOrca.FieldByName("NRORCAEVENTO").AsString() == itemQuote && ActivePage() == Page::Items) {
      f.cdsItemOrca.Locate("NRITEMORCEVE", {itemNumber});
    }
  }
  f.dtsPadraoStateChange();

  const std::string address = Text(q, "IDENDENTOREV");
  inEndeCliente = address == "C" ? 1 : address == "P" ? 2 : 0;
  f.Get<fw::ComboBox>("cbbEndeCliente").SetItemIndex(inEndeCliente);
  f.EnderecoDoCliente();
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
