// Event date and hour, duration, start of service and the deadline for
// changing the guest count.
#include <cstdlib>

#include "framework/events/abort.h"
#include "framework/net/check_result_serv.h"
#include "framework/routines/strings.h"
#include "framework/ui/busy_animation.h"
#include "module/header/header_checks.h"
#include "module/header/header_time.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

// Edit and Insert both count as editing.
bool Editing(const fw::ClientDataSet& cds) {
  return cds.State() == fw::DataSetState::Edit || cds.State() == fw::DataSetState::Insert;
}

}  // namespace

// Four digits from "0000" to "2359" with minutes below 60.
bool HeaderChecks::ValidHour(const std::string& digits) const {
  // Examples: "1230" passes, "2400" fails the hour bound and "0960" fails the minutes; non-digits
  // fail before the comparisons.
  if (digits.size() != 4) return false;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  return digits >= "0000" && digits < "2400" && digits.substr(2) < "60";
}

// The date is checked first and every Refuse aborts. The hour is therefore reached only with an
// acceptable date, or an empty one on a non-mandatory call.
void HeaderChecks::Vd_DataHrEvento(bool obrigatorio) {
  if (!f.QuoteEditing()) return;
  auto& date = f.Get<fw::DateEditPlus>("depData");
  if (date.IsEmpty()) {
    if (obrigatorio) Refuse(date, f.Msg("DTEV_INF"));
  } else if (!date.IsDateValid()) {
    Refuse(date, Typed(date.Text(), "DT_INV"));
  } else if (date.GetDate() < DateTime::Today() && f.boCabecEditavel) {
    // The date and the page are re-enabled before refusing so the field can take focus. The
    // payment-term check is switched off if that dataset is being edited.
    date.SetEnabled(true);
    f.tshFormulario.SetEnabled(true);
    if (Editing(f.cdsPrazoPgto)) f.boValidaPrazo = false;
    Refuse(date, f.Msg("DT_ERRO"));
  }
  auto& hour = f.Get<fw::MaskEdit>("medHora");
  if (fw::EmptyString(hour.Text())) {
    if (obrigatorio) Refuse(hour, f.Msg("HR_INF"));
    return;
  }
  // The message quotes EditText, which is the masked text the user sees.
  if (!ValidHour(Ajusta_Hora(hour.Text()))) Refuse(hour, Typed(hour.EditText(), "HR_INV"));
}

void HeaderChecks::depDataExit() {
  Vd_DataHrEvento(false);
  Vd_OrcaRepetido();
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  const bool open = q.FieldByName("IDSITUORCEVE").AsString() == "1";
  const bool main = q.FieldByName("NRSEQORCAEVE").AsString() == "00";
  fw::ClientDataSet& parent = f.cdsVerifDtEvenOrc;
  // This is true for an open child quote whose date differs from the parent's event date, when the
  // parent dataset holds a row.
  const bool childOnOtherDate = !main && open && parent.Active() && !parent.IsEmpty() &&
                                f.Get<fw::DateEditPlus>("depData").GetDate() !=
                                    parent.FieldByName("DTEVENTO").AsDateTime().DatePart();
  // Duration is editable for such a child, or for an open main quote with no parent number. The
  // hall grid drops the parent-number condition.
  const bool durationOpen = childOnOtherDate || (main && open && f.stNrOrcaPai.empty());
  f.Get<fw::MaskEdit>("medDuracao").SetEnabled(durationOpen);
  f.Get<fw::Control>("lblDuracao").SetEnabled(durationOpen);
  f.dbgSalaoOrca.ReadOnly = !(childOnOtherDate || (main && open));
}

// The service starts at the event hour unless changed afterwards.
void HeaderChecks::medHoraExit() {
  if (f.QuoteEditing()) {
    auto& hour = f.Get<fw::MaskEdit>("medHora");
    hour.SetText(Ajusta_Hora(hour.Text()));
    // Each exit in edit copies the normalized hour over the start of service, replacing any
    // earlier value.
    f.Get<fw::MaskEdit>("medIniServico").SetText(hour.Text());
  }
  Vd_DataHrEvento(false);
  Vd_OrcaRepetido();
}

void HeaderChecks::depDataChange() {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  // A date change puts a browsing, non-empty quote into edit and lets the repeated-quote notice
  // show again.
  if (q.Active() && !q.IsEmpty() && !f.QuoteEditing()) q.Edit();
  ClearRepeatWarning();
}

void HeaderChecks::Vd_Duracao() {
  if (!f.QuoteEditing()) return;
  auto& duration = f.Get<fw::MaskEdit>("medDuracao");
  fw::Field& hours = f.cdsOrcaFesta.FieldByName("QTHREVENTO");
  // The duration text is stored as hours. An empty or zero result is refused after re-enabling the
  // field, which depDataExit may have disabled.
  hours.SetAsFloat(StTimeToReal(duration.Text()));
  if (hours.Text().empty() || hours.Text() == "0") {
    if (!duration.Enabled()) {
      duration.SetEnabled(true);
      f.Get<fw::Control>("lblDuracao").SetEnabled(true);
    }
    Refuse(duration, f.Msg("DUR_INF"));
  }
}

void HeaderChecks::medDuracaoExit() {
  if (!f.QuoteEditing()) return;
  auto& duration = f.Get<fw::MaskEdit>("medDuracao");
  // The exit only normalizes the text; validation is left to Vd_Duracao.
  duration.SetText(Ajusta_Hora(duration.Text()));
}

void HeaderChecks::Vd_HrIniServ(bool obrigatorio) {
  if (!f.QuoteEditing()) return;
  auto& start = f.Get<fw::MaskEdit>("medIniServico");
  if (fw::EmptyString(start.Text())) {
    if (obrigatorio) Refuse(start, f.Msg("HR_INI_SERV"));
    return;
  }
  if (!ValidHour(Ajusta_Hora(start.Text()))) Refuse(start, Typed(start.EditText(), "HR_INV"));
}

void HeaderChecks::medIniServicoExit() {
  if (f.QuoteEditing()) {
    auto& start = f.Get<fw::MaskEdit>("medIniServico");
    start.SetText(Ajusta_Hora(start.Text()));
  }
  Vd_HrIniServ(false);
  Vd_OrcaRepetido();
}

// The guest count of a stored quote no longer changes once the event is
// closer than the days the quote allows.
void HeaderChecks::Vd_NrDiasAltConv() {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  // Only a stored quote in Edit is checked; an inserted quote is not.
  if (q.State() != fw::DataSetState::Edit) return;
  const double allowed = q.FieldByName("NRDIASALTCONVORE").AsFloat();
  // No check is made when the allowed days are zero or negative, or when no date is set.
  if (allowed <= 0 || f.Get<fw::DateEditPlus>("depData").IsEmpty()) return;
  Variant result;
  {
    fw::BusyAnimation busy;
    result = f.netOrcaFesta.Call("GetVdNrDias", {f.medCdFilial.Text(), q.FieldByName("NRORCAEVENTO").AsString(),
                                                  q.FieldByName("NRSEQORCAEVE").AsString()});
  }
  const std::string text = fw::Trim(result.AsString());
  char* end = nullptr;
  // The server's answer must parse completely as a number, for example " 5 " gives 5. Anything
  // else skips the check silently.
  const double days = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0') return;
  fw::Field& guests = q.FieldByName("QTCONVORCEVE");
  // A change is a difference in null state or in value against the value loaded before editing.
  const bool guestsChanged =
      guests.Value().IsNull() != guests.OldValue().IsNull() || guests.AsFloat() != guests.OldValue().AsFloat();
  // Example: with 10 days allowed and 5 days left, a changed guest count is refused. Negative days
  // are never refused.
  if (days >= 0 && days < allowed && guestsChanged) {
    Refuse(f.Get<fw::DBEdit>("dbeNrConvidados"), f.Msg("NRDIAS_ALT_CONV_MAX"));
  }
}

// The screen's hook, run by the page change and the confirmation.

}  // namespace qev::module
