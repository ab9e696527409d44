// Confirm: the handler, the header checks in their fixed order, the fixed-day
// payment limits and the exit of the field still being typed.
#include <optional>

#include "framework/controls/radio_group.h"
#include "framework/ui/busy_animation.h"
#include "module/header/additional_data.h"
#include "module/header/client_address.h"
#include "module/header/header_checks.h"
#include "module/quote/confirmation.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

// A failure after the quote was posted gives it back to the user in edit,
// with every pending change, so that it can be corrected and confirmed again.
void BackToEdit(fw::ClientDataSet& quote) {
  if (quote.State() != fw::DataSetState::Browse || !quote.HasChanges()) return;
  try {
    quote.Edit();
  } catch (...) {
    // The original failure is the one the user must read.
  }
}

}  // namespace

Confirmation::Confirmation(TfrmOrcaFesta& screen) : f(screen), cdsMovIndice(screen.AddDataSet("cdsMovIndice")) {}

void Confirmation::sbtConfirmarClick() {
  std::optional<fw::BusyAnimation> busy(std::in_place, 1);
  Run run;
  try {
    if (!CheckAndComplete(run)) {
      // The new client's address is missing: the user completes it now.
      busy.reset();
      f.Address().dbeNovoClieExit();
      return;
    }
    Save(run);
  } catch (...) {
    if (run.posted) BackToEdit(f.cdsOrcaFesta);
    throw;
  }
}

void Confirmation::HeaderChecks() {
  module::HeaderChecks& h = f.Header();
  h.Vd_DataValidade(false);
  h.Vd_Vendedor(true);
  h.Vd_CdTipoRece(true);
  h.Vd_Cliente(true);
  h.Vd_TipoEvento(true);
  h.Vd_DataHrEvento(true);
  if (f.stNrOrcaPai.empty()) h.Vd_Duracao();
  h.Vd_HrIniServ(true);
  h.Vd_TipoServico(true);
  f.Address().Vd_Endereco(true);
  f.Address().Vd_Degustacao();
  f.Additional().Vd_Interlocutor();
}

// Payment on a fixed day: days 1 to 31 and at least one installment.
void Confirmation::FixedDayClamps() {
  if (f.drgFormPgto.ItemIndex() != 1 || !f.QuoteEditing()) return;
  const int day = f.speDiaFixo.Value();
  if (day > 31) f.speDiaFixo.SetValue(31);
  if (day <= 0) f.speDiaFixo.SetValue(1);
  if (f.speParcela.Value() <= 0) f.speParcela.SetValue(1);
}

// A value still being typed is checked before saving: the first of these
// fields that holds the focus gets its exit handler run.
void Confirmation::Vd_Geral() {
  for (const char* name : {"dbeCliente", "dbeTipoEvento", "depData", "medHora", "dbeNrConvidados", "medDuracao",
                           "medIniServico", "dbeRealizado"}) {
    fw::Control& field = f.Get<fw::Control>(name);
    if (!field.Focused()) continue;
    if (field.OnExit) field.OnExit(field);
    return;
  }
}

}  // namespace qev::module
