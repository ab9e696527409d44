// Validity date, seller with supervisor and manager, receipt type.
#include "framework/routines/strings.h"
#include "framework/ui/app_context.h"
#include "framework/ui/busy_animation.h"
#include "module/header/header_checks.h"
#include "module/header/header_lookup.h"
#include "module/shell/orca_festa_form.h"
#include "module/shell/refusal.h"

namespace qev::module {

using lookup::Put;

// Only the main quote in the open situation keeps its validity ahead of today.
void HeaderChecks::Vd_DataValidade(bool obrigatorio) {
  // A quote whose NRSEQORCAEVE is not "00" or whose IDSITUORCEVE is not "1" returns before any
  // test, even the empty one, so it keeps whatever date it holds.
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  if (!f.QuoteEditing()) return;
  if (q.FieldByName("NRSEQORCAEVE").AsString() != "00" || q.FieldByName("IDSITUORCEVE").AsString() != "1") return;
  auto& date = f.Get<fw::DateEditPlus>("depDataValidade");
  // An empty date is refused only when the caller passes obrigatorio; the exit handler passes
  // false, so leaving the field empty is accepted there.
  if (date.IsEmpty()) {
    if (obrigatorio) Refuse(f, date, f.Msg("DT_INF"), &f.tshFormulario);
    return;
  }
  // An unreadable date is refused with the typed text in the message, before any comparison with
  // today.
  if (!date.IsDateValid()) Refuse(f, date, Typed(date.Text(), "DT_INV"), &f.tshFormulario);
  // Today's date itself passes, since only a date strictly before DateTime::Today is refused.
  if (date.GetDate() < DateTime::Today()) {
    // Only this refusal first enables the date edit and the form page; the two earlier refusals
    // leave their state as it is.
    date.SetEnabled(true);
    f.tshFormulario.SetEnabled(true);
    Refuse(f, date, f.Msg("DT_ERRO"), &f.tshFormulario);
  }
}

// Leaving the field passes false, so an empty date is not refused on exit.
void HeaderChecks::dbeDataValidadeExit() {
  if (f.QuoteEditing()) Vd_DataValidade(false);
}

// The code is adjusted to width 4 and written to CDVENDEDOR before the lookup, so an empty edit
// leaves the field null. A typed code is looked up on the server into cdsVendedor, and CopySeller
// then copies that dataset's current row.
void HeaderChecks::Vd_Vendedor(bool obrigatorio) {
  if (!f.QuoteEditing()) return;
  auto& edit = f.Get<fw::DBEdit>("dbeVendedor");
  const std::string code = fw::Ajusta(edit.Text(), 4);
  Put(f.cdsOrcaFesta, "CDVENDEDOR", code.empty() ? Variant() : Variant(code));
  if (code.empty()) {
    if (obrigatorio) Refuse(f, edit, f.Msg("Vend_Inf"), &f.tshFormulario);
    return;
  }
  {
    fw::BusyAnimation busy;
    // The same call with an empty string, from btnVendBeforePesq, loads the whole list for the
    // search dialog.
    Variant result = f.netOrcaFesta.Call("GetPesqVendedor", {code});
    TfrmOrcaFesta::LoadElement(cdsVendedor, result);
  }
  if (cdsVendedor.IsEmpty()) Refuse(f, edit, f.Msg("Ven_Nao_Cad"), &f.tshFormulario);
  CopySeller();
}

// The chosen seller with the supervisor and manager into the quote.
void HeaderChecks::CopySeller() {
  // Code and name go both into cdsOrcaFesta and into the visible edits; supervisor and manager go
  // only into the dataset, under other column names (CDVENDEDORSUP becomes CDSUPVENDEDOR,
  // CDVENDEDORGER becomes CDGERVENDEDOR).
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  auto& edit = f.Get<fw::DBEdit>("dbeVendedor");
  Put(q, "CDVENDEDOR", cdsVendedor.FieldByName("CDVENDEDOR").Value());
  // The code edit is set before the name edit: dbeVendedorChange empties edtVendedor, so if
  // setting the code raises that change, the name written on the next lines still stands.
  edit.SetText(cdsVendedor.FieldByName("CDVENDEDOR").AsString());
  Put(q, "NMFANVEN", cdsVendedor.FieldByName("NMFANVEN").Value());
  f.Get<fw::Edit>("edtVendedor").SetText(cdsVendedor.FieldByName("NMFANVEN").AsString());
  Put(q, "CDSUPVENDEDOR", cdsVendedor.FieldByName("CDVENDEDORSUP").Value());
  Put(q, "NMFANSUP", cdsVendedor.FieldByName("NMFANSUP").Value());
  Put(q, "CDGERVENDEDOR", cdsVendedor.FieldByName("CDVENDEDORGER").Value());
  Put(q, "NMFANGER", cdsVendedor.FieldByName("NMFANGER").Value());
}

void HeaderChecks::dbeVendedorExit() { Vd_Vendedor(false); }

void HeaderChecks::dbeVendedorChange() {
  // Typing in the code edit empties the shown name; the name is filled again when Vd_Vendedor or
  // CopySeller runs.
  if (f.QuoteEditing()) f.Get<fw::Edit>("edtVendedor").SetText("");
}

// Loads every seller into cdsVendedor for the search; btnVendAfterPesq then copies whichever row
// the user left current.
void HeaderChecks::btnVendBeforePesq() {
  fw::BusyAnimation busy;
  Variant result = f.netOrcaFesta.Call("GetPesqVendedor", {std::string()});
  TfrmOrcaFesta::LoadElement(cdsVendedor, result);
}

void HeaderChecks::btnVendAfterPesq() {
  // EditQuote runs before CopySeller writes into cdsOrcaFesta.
  EditQuote();
  CopySeller();
}

// Same pattern as Vd_Vendedor with width 2: the code goes into CDTPRECEOREV at once, and a typed
// code is looked up into cdsTpReceOrev, whose code and name are then copied to the quote and the
// name edit.
void HeaderChecks::Vd_CdTipoRece(bool obrigatorio) {
  if (!f.QuoteEditing()) return;
  auto& edit = f.Get<fw::DBEdit>("dbeCdTipoRece");
  const std::string code = fw::Ajusta(edit.Text(), 2);
  Put(f.cdsOrcaFesta, "CDTPRECEOREV", code.empty() ? Variant() : Variant(code));
  if (code.empty()) {
    if (obrigatorio) Refuse(f, edit, f.Msg("TIPORECE_N_INFO"), &f.tshFormulario);
    return;
  }
  {
    fw::BusyAnimation busy;
    Variant result = f.netOrcaFesta.Call("GetTipoRece", {code});
    TfrmOrcaFesta::LoadElement(cdsTpReceOrev, result);
  }
  if (cdsTpReceOrev.IsEmpty()) Refuse(f, edit, f.Msg("TIPORECE_N_CAD"), &f.tshFormulario);
  Put(f.cdsOrcaFesta, "CDTPRECEOREV", cdsTpReceOrev.FieldByName("CDTPRECEOREV").Value());
  Put(f.cdsOrcaFesta, "NMTPRECEOREV", cdsTpReceOrev.FieldByName("NMTPRECEOREV").Value());
  f.Get<fw::Edit>("edtNmTipoRece").SetText(cdsTpReceOrev.FieldByName("NMTPRECEOREV").AsString());
}

// After the check, a child quote whose typed receipt type differs from the one in
// cdsVerifDtEvenOrc gets a notice. For example, parent "01" and typed "02" shows it; typed "01"
// does not.
void HeaderChecks::dbeCdTipoReceExit() {
  Vd_CdTipoRece(false);
  // Vd_CdTipoRece has already run, whether or not the quote is being edited; only the child-quote
  // comparison depends on editing.
  if (!f.QuoteEditing()) return;
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  if (q.FieldByName("NRSEQORCAEVE").AsString() == "00") return;
  fw::ClientDataSet& main = f.cdsVerifDtEvenOrc;
  // Without a row in cdsVerifDtEvenOrc the parent's type counts as empty, so any typed code
  // differs from it.
  const std::string parent = main.HasRows() ? main.FieldByName("CDTPRECEOREV").AsString() : "";
  const std::string typed = f.Get<fw::DBEdit>("dbeCdTipoRece").Text();
  // The raw edit text is compared, not the code as adjusted to width 2.
  if (!typed.empty() && typed != parent) Vd_TpRecOrcaFilho();
}

// A child quote's receipt type that differs from the parent's: a notice of
// whether the child will generate receivables. Nothing is refused.
void HeaderChecks::Vd_TpRecOrcaFilho() {
  // Reads the row that Vd_CdTipoRece left in cdsTpReceOrev; with no row there is no notice.
  if (cdsTpReceOrev.IsEmpty()) return;
  // IDTPRECEOREV "N" picks the Tp_Cobr text; any other value picks Tp_Not_Cobr.
  const std::string key = cdsTpReceOrev.FieldByName("IDTPRECEOREV").AsString() == "N" ? "Tp_Cobr" : "Tp_Not_Cobr";
  fw::CurrentUi().ShowInfo(fw::Format(f.Msg(key), {cdsTpReceOrev.FieldByName("NMTPRECEOREV").AsString()}));
}

void HeaderChecks::dbeCdTipoReceChange() {
  // Clears the name in the edit and in the quote, so that no name is kept for a code that has
  // changed; Vd_CdTipoRece writes it again.
  if (!f.QuoteEditing()) return;
  f.Get<fw::Edit>("edtNmTipoRece").SetText("");
  Put(f.cdsOrcaFesta, "NMTPRECEOREV", Variant());
}

void HeaderChecks::btnTipoReceBeforePesq() {
  fw::BusyAnimation busy;
  // An empty code loads every receipt type for the search.
  Variant result = f.netOrcaFesta.Call("GetTipoRece", {std::string()});
  TfrmOrcaFesta::LoadElement(cdsTpReceOrev, result);
}

void HeaderChecks::btnTipoReceAfterPesq() {
  // The chosen row is copied without the checks or the child-quote notice of dbeCdTipoReceExit.
  EditQuote();
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  Put(q, "CDTPRECEOREV", cdsTpReceOrev.FieldByName("CDTPRECEOREV").Value());
  f.Get<fw::DBEdit>("dbeCdTipoRece").SetText(cdsTpReceOrev.FieldByName("CDTPRECEOREV").AsString());
  Put(q, "NMTPRECEOREV", cdsTpReceOrev.FieldByName("NMTPRECEOREV").Value());
  f.Get<fw::Edit>("edtNmTipoRece").SetText(cdsTpReceOrev.FieldByName("NMTPRECEOREV").AsString());
}

}  // namespace qev::module
