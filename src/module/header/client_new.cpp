// The new client of a quote: its address and interlocutor records, the
// hand-over to the new-client screen (QEV00105) and the payment terms a new
// client starts with.
#include "framework/controls/check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/mask_edit.h"
#include "framework/modules/module_registry.h"
#include "framework/routines/strings.h"
#include "framework/ui/busy_animation.h"
#include "module/header/client_address.h"
#include "module/header/header_checks.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

void CopyQuoteKey(fw::ClientDataSet& quote, fw::ClientDataSet& detail) {
  for (const char* key : {"CDFILIAL", "NRORCAEVENTO", "NRSEQORCAEVE"}) {
    detail.FieldByName(key).SetValue(quote.FieldByName(key).Value());
  }
}

}  // namespace

void ClientAddress::dbeNovoClieEnter() { nomeNovoClie_ = f.Get<fw::DBEdit>("dbeNovoClie").Text(); }

// Typing a new client's name opens (or starts) its address record.
void ClientAddress::dbeNovoClieChange() {
  f.Header().ClearRepeatWarning();
  if (f.Get<fw::RadioButton>("rbtNovoClie").Checked() && !f.cdsEndeNovoClie.Editing() && f.QuoteEditing()) {
    // Edit starts the first record of an empty list and edits the current
    // one otherwise, so retyping the name adds no empty address.
    f.cdsEndeNovoClie.Edit();
  }
  LimpaEnderecoEntrega();
}

void ClientAddress::cdsEndeNovoClieBeforePost() { CopyQuoteKey(f.cdsOrcaFesta, f.cdsEndeNovoClie); }

void ClientAddress::cdsInteclieOrevBeforePost() { CopyQuoteKey(f.cdsOrcaFesta, f.cdsInteclieOrev); }

void ClientAddress::cdsEndeNovoClieAfterCancel() { f.cdsEndeNovoClie.CancelUpdates(); }

void ClientAddress::OpenNewClientScreen() {
  fw::LoadBPL("QEV00105", {"Orcamento", f.medCdFilial.Text(), f.Get<fw::MaskEdit>("medNrOrcamento").Text(),
                           f.Get<fw::DBEdit>("dbeSeq").Text(), false, &f.dtsEndeNovoClie, &f.dtsInteclieOrev});
}

void ClientAddress::dbeNovoClieExit() {
  f.Header().Vd_OrcaRepetido();
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  fw::ClientDataSet& addresses = f.cdsEndeNovoClie;
  const std::string name = f.Get<fw::DBEdit>("dbeNovoClie").Text();
  const bool novoClie = f.Get<fw::RadioButton>("rbtNovoClie").Checked();
  const fw::Field& stored = q.FieldByName("NMCLIEORCEVE");
  if (novoClie && f.QuoteEditing() && addresses.Editing() && !fw::EmptyString(name) &&
      (stored.OldValue().IsNull() || name != stored.OldValue().AsString())) {
    OpenNewClientScreen();
  } else if (!fw::EmptyString(name) && q.State() == fw::DataSetState::Edit &&
             addresses.State() == fw::DataSetState::Edit) {
    addresses.Locate("CDFILIAL;NRORCAEVENTO;NRSEQORCAEVE",
                     {q.FieldByName("CDFILIAL").Value(), q.FieldByName("NRORCAEVENTO").Value(),
                      q.FieldByName("NRSEQORCAEVE").Value()},
                     fw::LocateOptions{true, false});
    OpenNewClientScreen();
  }
  if (addresses.Editing()) addresses.Post();
  if (f.cdsInteclieOrev.Editing()) f.cdsInteclieOrev.Post();
  // A new client starts with no payment terms; leaving the name as it was
  // keeps the ones already set.
  if (f.QuoteEditing() && name != nomeNovoClie_) ResetPaymentTerms();
  nomeNovoClie_ = name;
}

void ClientAddress::ResetPaymentTerms() {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  {
    fw::BusyAnimation busy;
    Variant result = f.netOrcaFesta.Call("GetPrazoPgto", {q.FieldByName("CDFILIAL").AsString(),
                                                          q.FieldByName("NRORCAEVENTO").AsString(),
                                                          q.FieldByName("NRSEQORCAEVE").AsString()});
    TfrmOrcaFesta::LoadElement(f.cdsPrazoPgto, result);
  }
  q.FieldByName("CDFORMPGTO").Clear();
  q.FieldByName("NMFORMPGTO").Clear();
  {
    fw::DisableControlsGuard frozen(f.cdsPrazoPgto);
    f.cdsPrazoPgto.First();
    while (!f.cdsPrazoPgto.IsEmpty()) f.cdsPrazoPgto.Delete();
  }
  q.FieldByName("IDTPFORMPGTOREV").SetAsString("E");
  q.FieldByName("IDMESINIPGTOREV").SetAsString("I");
}

}  // namespace qev::module
