// Event type with its interest percentage and fixed-cost rule; service type.
#include "framework/events/abort.h"
#include "framework/messages/messages.h"
#include "framework/query/query.h"
#include "framework/routines/strings.h"
#include "framework/ui/busy_animation.h"
#include "framework/ui/results.h"
#include "module/header/header_checks.h"
#include "module/header/header_lookup.h"
#include "module/header/header_lookup_names.h"
#include "module/shell/module_globals.h"
#include "module/shell/orca_festa_form.h"
#include "module/shell/refusal.h"

namespace qev::module {

using lookup::Put;

namespace {

// An empty code is written as null rather than as an empty string.
Variant CodeOrNull(const std::string& code) { return code.empty() ? Variant() : Variant(code); }

}  // namespace

void HeaderChecks::Vd_TipoEvento(bool obrigatorio) {
  if (!f.QuoteEditing()) return;
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  auto& edit = f.Get<fw::DBEdit>("dbeTipoEvento");
  const std::string code = fw::Ajusta(edit.Text(), 3);
  // The code is written before the lookup, so clearing the edit also clears the quote's type.
  Put(q, "CDTIPOEVENTO", CodeOrNull(code));
  if (code.empty()) {
    if (obrigatorio) Refuse(f, edit, f.Msg("TipoEven_inf"), &f.tshFormulario);
    return;
  }
  // This is the shared query, so dbeTipoEventoExit reads the row opened here.
  fw::Query& type = qryVd_TipoEvento();
  type.ParamByName("P_CDTIPOEVENTO").SetAsString(code);
  type.Open();
  if (type.IsEmpty()) Refuse(f, edit, f.Msg("TipoEven_N_Cad"), &f.tshFormulario);
  Put(q, "CDTIPOEVENTO", type.FieldByName("CDTIPOEVENTO").Value());
  edit.SetText(type.FieldByName("CDTIPOEVENTO").AsString());
  Put(q, "NMTIPOEVENTO", type.FieldByName("NMTIPOEVENTO").Value());
  f.Get<fw::Edit>("edtTipoEvento").SetText(type.FieldByName("NMTIPOEVENTO").AsString());
  // The days come from the type only when edtNrDias is empty, which keeps a typed value; a lookup
  // choice always overwrites them.
  if (fw::EmptyString(f.Get<fw::DBEdit>("edtNrDias").Text())) {
    Put(q, "NRDIASALTCONVORE", type.FieldByName("NRDIASALTCONV").Value());
  }
}

// The quote takes the event type's interest percentage, also over one typed
// by the user.
void HeaderChecks::dbeTipoEventoExit() {
  Vd_TipoEvento(false);
  if (!f.QuoteEditing()) return;
  fw::Query& type = qryVd_TipoEvento();
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  // The interest is applied only when the quote has a type and the query holds a row. Example:
  // type 2.5 over a typed 3.0 sets 2.5.
  if (!q.FieldByName("CDTIPOEVENTO").IsNull() && type.Active() && !type.IsEmpty()) {
    const double interest = type.FieldByName("VRPEJUROSTIPOEVENTO").AsFloat();
    fw::Field& quoteInterest = q.FieldByName("VRPEJUROSEVENTO");
    if (quoteInterest.IsNull() || quoteInterest.AsFloat() != interest) quoteInterest.SetAsFloat(interest);
    f.Get<fw::NumberEdit>("nedPercentJuros").SetNumber(interest);
  }
  // The fixed-cost check runs after the type is resolved and its interest copied.
  Vd_TpEventoCFixo();
}

void HeaderChecks::dbeTipoEventoChange() { f.Get<fw::Edit>("edtTipoEvento").SetText(""); }

void HeaderChecks::btnTipoEvenBeforePesq() {
  lookup::LoadRows(qryTipoEvento, f.Lookups(), lookup::kTipoEvento);
}

void HeaderChecks::btnTipoEvenAfterPesq() {
  EditQuote();
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  Put(q, "CDTIPOEVENTO", qryTipoEvento.FieldByName("CDTIPOEVENTO").Value());
  f.Get<fw::DBEdit>("dbeTipoEvento").SetText(qryTipoEvento.FieldByName("CDTIPOEVENTO").AsString());
  Put(q, "NMTIPOEVENTO", qryTipoEvento.FieldByName("NMTIPOEVENTO").Value());
  f.Get<fw::Edit>("edtTipoEvento").SetText(qryTipoEvento.FieldByName("NMTIPOEVENTO").AsString());
  Put(q, "NRDIASALTCONVORE", qryTipoEvento.FieldByName("NRDIASALTCONV").Value());
}

// A change to an event type that uses fixed cost is confirmed by the user;
// the type the stored quote already had, or the one last accepted, asks nothing.
void HeaderChecks::Vd_TpEventoCFixo() {
  if (!f.QuoteEditing()) return;
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  auto& edit = f.Get<fw::DBEdit>("dbeTipoEvento");
  const std::string code = fw::Ajusta(edit.Text(), 3);
  Put(q, "CDTIPOEVENTO", CodeOrNull(code));
  // Globals().stVdTpEvento holds the last accepted code, and repeating it skips both the server
  // call and the question.
  if (code.empty() || code == Globals().stVdTpEvento) return;
  {
    fw::BusyAnimation busy;
    Variant result = f.netOrcaFesta.Call("GetVd_TipoEvento", {code, q.FieldByName("NRORCAEVENTO").AsString()});
    // The server answers with two packets: element 0 holds the type's row and element 1 the type
    // the stored quote already had.
    TfrmOrcaFesta::LoadElement(cdsVd_TipoEvento, result[0]);
    TfrmOrcaFesta::LoadElement(cdsVd_AntTpEvento, result[1]);
  }
  // When the stored quote already had this type, nothing is asked and neither the flag nor the
  // remembered code changes.
  if (!cdsVd_AntTpEvento.IsEmpty() && cdsVd_AntTpEvento.FieldByName("CDTIPOEVENTO").AsString() == code) return;
  const bool fixedCost =
      !cdsVd_TipoEvento.IsEmpty() && cdsVd_TipoEvento.FieldByName("IDUTILCUSTOFIXOEVEN").AsString() == "S";
  // A type without fixed cost sets the flag to "N" and is remembered without asking.
  if (!fixedCost) {
    Put(q, "IDUTILCUSTOFIXOORCA", std::string("N"));
    Globals().stVdTpEvento = code;
    return;
  }
  // Any answer but Yes focuses the edit on the form page and aborts. The flag and remembered code
  // stay unchanged, so the next attempt asks again.
  if (f.msgPadrao.ShowMsg("TP_CUSTO_FIXO", fw::MsgDlgType::Confirmation, fw::mbYesNo) != fw::mrYes) {
    ShowFormPage();
    if (edit.CanFocus() && f.ActiveControl() != &edit) f.FocusControl(edit);
    fw::Abort();
  }
  Put(q, "IDUTILCUSTOFIXOORCA", std::string("S"));
  Globals().stVdTpEvento = code;
}

void HeaderChecks::Vd_TipoServico(bool obrigatorio) {
  if (!f.QuoteEditing()) return;
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  auto& edit = f.Get<fw::DBEdit>("dbeTipoServ");
  const std::string code = fw::Ajusta(edit.Text(), 3);
  Put(q, "CDTPSERVEVEN", CodeOrNull(code));
  if (code.empty()) {
    if (obrigatorio) Refuse(f, edit, f.Msg("TipoServ_inf"), &f.tshFormulario);
    return;
  }
  // A fresh query is opened on each call, unlike the shared event-type query.
  fw::Query type(f.Lookups(), lookup::kVd_TipoServ);
  type.ParamByName("P_CDTPSERVEVEN").SetAsString(code);
  type.Open();
  if (type.IsEmpty()) Refuse(f, edit, f.Msg("TipoServ_N_Cad"), &f.tshFormulario);
  Put(q, "CDTPSERVEVEN", type.FieldByName("CDTPSERVEVEN").Value());
  edit.SetText(type.FieldByName("CDTPSERVEVEN").AsString());
  Put(q, "NMTPSERVEVEN", type.FieldByName("NMTPSERVEVEN").Value());
  f.Get<fw::Edit>("edtTipoServ").SetText(type.FieldByName("NMTPSERVEVEN").AsString());
}

void HeaderChecks::dbeTipoServExit() { Vd_TipoServico(false); }

void HeaderChecks::dbeTipoServChange() { f.Get<fw::Edit>("edtTipoServ").SetText(""); }

// The list is reloaded from the lookup before every search.
void HeaderChecks::BtnPesquisa2BeforePesq() { lookup::LoadRows(qryTipoServ, f.Lookups(), lookup::kTipoServ); }

// The chosen service type into the quote; its items come with the item subsystem.
void HeaderChecks::BtnPesquisa2AfterPesq() {
  // EditQuote makes the record writable before the chosen code and name are put into it.
  EditQuote();
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  Put(q, "CDTPSERVEVEN", qryTipoServ.FieldByName("CDTPSERVEVEN").Value());
  f.Get<fw::DBEdit>("dbeTipoServ").SetText(qryTipoServ.FieldByName("CDTPSERVEVEN").AsString());
  Put(q, "NMTPSERVEVEN", qryTipoServ.FieldByName("NMTPSERVEVEN").Value());
  f.Get<fw::Edit>("edtTipoServ").SetText(qryTipoServ.FieldByName("NMTPSERVEVEN").AsString());
}

}  // namespace qev::module
