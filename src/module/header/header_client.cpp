// Registered client by tax number, its observations, and the notice of
// another quote of the same client at the same date and hour.
#include "framework/routines/strings.h"
#include "framework/ui/app_context.h"
#include "framework/ui/busy_animation.h"
#include "module/header/header_checks.h"
#include "module/header/header_lookup.h"
#include "module/header/header_time.h"
#include "module/shell/orca_festa_form.h"
#include "module/shell/refusal.h"

namespace qev::module {

using lookup::Put;

// Child quotes keep the parent's client.
void HeaderChecks::Vd_Cliente(bool obrigatorio) {
  // Only the main quote, sequence "00", is checked while editing; child quotes return at once and
  // keep the parent's client.
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  if (!f.QuoteEditing() || q.FieldByName("NRSEQORCAEVE").AsString() != "00") return;
  // A new, unregistered client only needs a name, and that name is required even on a
  // non-mandatory exit.
  const bool registered = f.Get<fw::RadioButton>("rbtClieJaCad").Checked();
  if (!registered) {
    auto& name = f.Get<fw::DBEdit>("dbeNovoClie");
    if (fw::EmptyString(name.Text())) Refuse(f, name, f.Msg("CLIENOV_INF"), &f.tshFormulario);
    return;
  }
  auto& edit = f.Get<fw::DBEdit>("dbeCliente");
  // The emptiness test comes after Ajusta_Inscricao. Only that call can leave number empty,
  // because it starts with "C".
  std::string number = "C" + fw::Trim(edit.Text());
  std::string kind = Ajusta_Inscricao(number);
  if (number.empty()) {
    if (obrigatorio) Refuse(f, edit, f.Msg("CLIE_INF"), &f.tshFormulario);
    return;
  }
  // The typed kind and number go into the quote before the server call. An empty kind is written
  // as null.
  Put(q, "IDTPIJURCLIE", kind.empty() ? Variant() : Variant(kind));
  Put(q, "NRINSJURCLIE", number);
  {
    fw::BusyAnimation busy;
    std::vector<Variant> args{std::string("VD"), number, kind};
    Variant result = f.netOrcaFesta.Call("GetClie", args);
    TfrmOrcaFesta::LoadElement(cdsVdCliente, result);
  }
  // Refuse aborts, so the lines below run only when the server returned a client.
  if (cdsVdCliente.IsEmpty()) Refuse(f, edit, f.Msg("CLIE_N_CAD"), &f.tshFormulario);
  const std::string client = cdsVdCliente.FieldByName("CDCLIENTE").AsString();
  // Observations appear only when the client differs from the one already on the quote. Leaving
  // the field again with the same client shows nothing.
  if (client != q.FieldByName("CDCLIENTE").AsString()) MostraObsCliente(client);
  // The server's kind, number and trade name replace what was typed.
  Put(q, "IDTPIJURCLIE", cdsVdCliente.FieldByName("IDTPIJURCLIE").Value());
  Put(q, "NRINSJURCLIE", cdsVdCliente.FieldByName("NRINSJURCLIE").Value());
  Put(q, "CDCLIENTE", client);
  Put(q, "NMFANTCLIE", cdsVdCliente.FieldByName("NMFANTCLIE").Value());
  f.Get<fw::Edit>("edtCliente").SetText(cdsVdCliente.FieldByName("NMFANTCLIE").AsString());
}

// The registered observations of a client just chosen, in one information box.
void HeaderChecks::MostraObsCliente(const std::string& client) {
  {
    fw::BusyAnimation busy;
    Variant result = f.netOrcaFesta.Call("GetObsCliente", {client});
    TfrmOrcaFesta::LoadElement(cdsObsCliente, result);
  }
  if (cdsObsCliente.IsEmpty()) return;
  std::string text;
  // Each observation becomes date, operator, then its text, with a blank line between
  // observations.
  for (cdsObsCliente.First(); !cdsObsCliente.Eof(); cdsObsCliente.Next()) {
    if (!text.empty()) text += "\n\n";
    text += cdsObsCliente.FieldByName("DTHROBSCLIE").AsDateTime().ToBr() + " " +
            cdsObsCliente.FieldByName("NMOPERADOR").AsString() + "\n" +
            cdsObsCliente.FieldByName("DSOBSERVCLIE").AsString();
  }
  fw::CurrentUi().ShowInfo(text);
}

void HeaderChecks::dbeClienteExit() {
  Vd_Cliente(false);
  Vd_OrcaRepetido();
}

// A notice, never an error: another quote of the client at the same date and
// hour. Shown once until a date or hour edit changes.
void HeaderChecks::Vd_OrcaRepetido() {
  // Once the notice has been shown, nothing is checked again until ClearRepeatWarning resets the
  // flag.
  if (!f.QuoteEditing() || boOrcaRepetido) return;
  const std::string hour = Ajusta_Hora(f.Get<fw::MaskEdit>("medHora").Text());
  // An invalid hour simply skips the check; Vd_DataHrEvento is the one that reports it.
  if (!ValidHour(hour)) return;
  const bool registered = f.Get<fw::RadioButton>("rbtClieJaCad").Checked();
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  // A registered client is searched by code and a new client by trimmed name. A code of "*" counts
  // as no client.
  const std::string client = registered ? q.FieldByName("CDCLIENTE").AsString() : std::string();
  const std::string name = registered ? std::string() : fw::Trim(q.FieldByName("NMCLIEORCEVE").AsString());
  if ((client.empty() || client == "*") && name.empty()) return;
  const DateTime date = f.Get<fw::DateEditPlus>("depData").GetDate();
  if (date.IsZero()) return;
  // Example: hour "1930" on the chosen date gives the event instant 19:30.
  const DateTime event = date.WithTime(std::stoi(hour.substr(0, 2)), std::stoi(hour.substr(2, 2)));
  {
    fw::BusyAnimation busy;
    Variant result = f.netOrcaFesta.Call("GetOrcaRepete", {client, name, event});
    TfrmOrcaFesta::LoadElement(cdsOrcaRepete, result);
  }
  // The quote being edited (and its child quotes) is no repetition of itself.
  const std::string branch = q.FieldByName("CDFILIAL").AsString();
  const std::string number = q.FieldByName("NRORCAEVENTO").AsString();
  // The quote's own rows, with the same number and branch, are skipped. A new quote has an empty
  // number and skips nothing. The first other row sets the flag and shows one notice with its
  // number.
  for (cdsOrcaRepete.First(); !cdsOrcaRepete.Eof(); cdsOrcaRepete.Next()) {
    const std::string other = cdsOrcaRepete.FieldByName("NRORCAEVENTO").AsString();
    if (!number.empty() && other == number && cdsOrcaRepete.FieldByName("CDFILIAL").AsString() == branch) continue;
    boOrcaRepetido = true;
    fw::CurrentUi().ShowInfo(fw::Format(f.Msg("ORCA_REPETE"), {other}));
    return;
  }
}

}  // namespace qev::module
