
/*
 * Handles the additional header fields of the quote: school, course, contact type and the
 * registered client's interlocutor. For each code, a validate routine runs on field exit. It
 * adjusts the typed code, writes it into cdsOrcaFesta and looks up its name, either through a
 * lookup query or through a GetCurso or GetInterlocutor call loaded into a list, and it refuses an
 * unknown code. A change handler clears the name. Each lookup button loads its list before the
 * search and copies the chosen row afterwards. The constructor defines the lists' shown columns
 * and ties the buttons to the lists.
 */
#include "framework/query/query.h"
#include "framework/routines/strings.h"
#include "framework/ui/busy_animation.h"
#include "framework/ui/pesquisa.h"
#include "module/header/additional_data.h"
#include "module/header/header_lookup.h"
#include "module/header/header_lookup_names.h"
#include "module/shell/orca_festa_form.h"
#include "module/shell/refusal.h"

namespace qev::module {

namespace {

using lookup::Put;
using lookup::Shown;
// S shortens the column type in the Define calls below.
constexpr FieldType S = FieldType::String;

// An empty code becomes a null Variant; any other code is stored as a string.
Variant CodeOrNull(const std::string& code) { return code.empty() ? Variant() : Variant(code); }

}  // namespace

AdditionalData::AdditionalData(TfrmOrcaFesta& screen)
    : cdsVdCurso(screen.AddDataSet("cdsVdCurso")),
      cdsInterlocutor(screen.AddDataSet("cdsInterlocutor")),
      dtsInterlocutor(screen.AddDataSource("dtsInterlocutor", &cdsInterlocutor)),
      qryEscola(screen.AddDataSet("qryEscola")),
      qryTipoCont(screen.AddDataSet("qryTipoCont")),
      f(screen) {
  // Declares the columns and captions that each list shows in its search.
  lookup::Define(cdsVdCurso, {Shown("CDCURSO", S, 4, "Código"), Shown("NMCURSO", S, 60, "Nome")});
  lookup::Define(cdsInterlocutor, {Shown("CDINTECLIE", S, 2, "Código"), Shown("NMINTECLIE", S, 50, "Nome"),
                                   Shown("DSTPINTECLIE", S, 15, "Cargo")});
  lookup::Define(qryEscola, {Shown("CDESCOLA", S, 10, "Código"), Shown("NMESCOLA", S, 40, "Nome")});
  lookup::Define(qryTipoCont, {Shown("CDTIPOCONT", S, 2, "Código"), Shown("NMTIPOCONT", S, 30, "Nome")});
  // Ties each lookup button to its list and key field; the course button uses the screen's
  // cdsCurso, which btnCursoBeforePesq fills.
  lookup::SetList(f.Get<fw::BtnPesquisa>("btnEscola"), qryEscola, "CDESCOLA");
  lookup::SetList(f.Get<fw::BtnPesquisa>("btnCurso"), f.cdsCurso, "CDCURSO");
  lookup::SetList(f.Get<fw::BtnPesquisa>("btnTipoCont"), qryTipoCont, "CDTIPOCONT");
}

// ---- School ----

void AdditionalData::Vd_Escola() {
  auto& edit = f.Get<fw::DBEdit>("dbeEscola");
  // Does nothing outside quote editing or when the box is empty, so an optional code may stay
  // blank.
  if (!f.QuoteEditing() || fw::EmptyString(edit.Text())) return;
  // The adjusted code goes into both the column and the box before the lookup, so the two agree.
  const std::string code = fw::Ajusta(edit.Text(), 2);
  Put(f.cdsOrcaFesta, "CDESCOLA", code);
  edit.SetText(code);
  fw::Query school(f.Lookups(), lookup::kVdEscola);
  school.ParamByName("P_CDESCOLA").SetAsString(code);
  school.Open();
  // Refuse aborts the running operation, so the name below is copied only for a school that
  // exists.
  if (school.IsEmpty()) Refuse(f, edit, f.Msg("ESCOLA_N_CAD"), &f.tshDadosAdic);
  Put(f.cdsOrcaFesta, "NMESCOLA", school.FieldByName("NMESCOLA").Value());
  f.Get<fw::Edit>("edtEscola").SetText(school.FieldByName("NMESCOLA").AsString());
}

void AdditionalData::dbeEscolaExit() { Vd_Escola(); }

// A changed code takes its name along, box and column.
void AdditionalData::dbeEscolaChange() {
  if (!f.QuoteEditing()) return;
  f.Get<fw::Edit>("edtEscola").SetText("");
  Put(f.cdsOrcaFesta, "NMESCOLA", Variant());
}

void AdditionalData::btnEscolaBeforePesq() { lookup::LoadRows(qryEscola, f.Lookups(), lookup::kEscola); }

void AdditionalData::btnEscolaAfterPesq() {
  // The quote goes into edit before the columns are written, so a search chosen while browsing
  // still takes effect.
  if (!f.QuoteEditing()) f.cdsOrcaFesta.Edit();
  Put(f.cdsOrcaFesta, "CDESCOLA", qryEscola.FieldByName("CDESCOLA").Value());
  f.Get<fw::DBEdit>("dbeEscola").SetText(qryEscola.FieldByName("CDESCOLA").AsString());
  Put(f.cdsOrcaFesta, "NMESCOLA", qryEscola.FieldByName("NMESCOLA").Value());
  f.Get<fw::Edit>("edtEscola").SetText(qryEscola.FieldByName("NMESCOLA").AsString());
}

// ---- Course ----

void AdditionalData::Vd_Curso() {
  auto& edit = f.Get<fw::DBEdit>("dbeCurso");
  if (!f.QuoteEditing() || fw::EmptyString(edit.Text())) return;
  const std::string code = fw::Ajusta(edit.Text(), 4);
  Put(f.cdsOrcaFesta, "CDCURSO", code);
  edit.SetText(code);
  {
    // The busy animation lives only in this block, so it ends before any refusal box appears.
    fw::BusyAnimation busy;
    // The answer for this code is loaded into cdsVdCurso, and an empty result means the course is
    // unknown.
    Variant result = f.netOrcaFesta.Call("GetCurso", {code});
    TfrmOrcaFesta::LoadElement(cdsVdCurso, result);
  }
  if (cdsVdCurso.IsEmpty()) Refuse(f, edit, f.Msg("CURSO_N_CAD"), &f.tshDadosAdic);
  Put(f.cdsOrcaFesta, "NMCURSO", cdsVdCurso.FieldByName("NMCURSO").Value());
  f.Get<fw::Edit>("edtCurso").SetText(cdsVdCurso.FieldByName("NMCURSO").AsString());
}

void AdditionalData::dbeCursoExit() { Vd_Curso(); }

void AdditionalData::dbeCursoChange() {
  if (!f.QuoteEditing()) return;
  f.Get<fw::Edit>("edtCurso").SetText("");
  Put(f.cdsOrcaFesta, "NMCURSO", Variant());
}

void AdditionalData::btnCursoBeforePesq() {
  fw::BusyAnimation busy;
  // Called with an empty code, unlike Vd_Curso; the result fills cdsCurso, the list that btnCurso
  // searches.
  Variant result = f.netOrcaFesta.Call("GetCurso", {std::string()});
  TfrmOrcaFesta::LoadElement(f.cdsCurso, result);
}

void AdditionalData::btnCursoAfterPesq() {
  if (!f.QuoteEditing()) f.cdsOrcaFesta.Edit();
  Put(f.cdsOrcaFesta, "CDCURSO", f.cdsCurso.FieldByName("CDCURSO").Value());
  f.Get<fw::DBEdit>("dbeCurso").SetText(f.cdsCurso.FieldByName("CDCURSO").AsString());
  Put(f.cdsOrcaFesta, "NMCURSO", f.cdsCurso.FieldByName("NMCURSO").Value());
  f.Get<fw::Edit>("edtCurso").SetText(f.cdsCurso.FieldByName("NMCURSO").AsString());
}

void AdditionalData::depDtConclCursoChange() {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  // Changing the date puts a quote that has rows into edit, unlike the code boxes, which act only
  // while the quote is already editing.
  if (q.HasRows() && !f.QuoteEditing()) q.Edit();
}

void AdditionalData::depDtConclCursoExit() { f.Get<fw::DateEditPlus>("depDtConclCurso").CheckValidDate(); }

// ---- Contact type ----

void AdditionalData::Vd_TipoCont() {
  auto& edit = f.Get<fw::DBEdit>("dbeCdTipoCont");
  if (!f.QuoteEditing() || fw::EmptyString(edit.Text())) return;
  const std::string code = fw::Ajusta(edit.Text(), 2);
  // Unlike school and course, the adjusted code is written only to the column, not back to the
  // box.
  Put(f.cdsOrcaFesta, "CDTIPOCONT", code);
  fw::Query type(f.Lookups(), lookup::kVd_TipoCont);
  type.ParamByName("P_CDTIPOCONT").SetAsString(code);
  type.Open();
  if (type.IsEmpty()) Refuse(f, edit, f.Msg("TIPO_CONT_N_CAD"), &f.tshDadosAdic);
  Put(f.cdsOrcaFesta, "NMTIPOCONT", type.FieldByName("NMTIPOCONT").Value());
  f.Get<fw::Edit>("edtNmTipoCont").SetText(type.FieldByName("NMTIPOCONT").AsString());
}

void AdditionalData::dbeCdTipoContExit() { Vd_TipoCont(); }

void AdditionalData::dbeCdTipoContChange() {
  if (!f.QuoteEditing()) return;
  f.Get<fw::Edit>("edtNmTipoCont").SetText("");
  Put(f.cdsOrcaFesta, "NMTIPOCONT", Variant());
}

void AdditionalData::btnTipoContBeforePesq() { lookup::LoadRows(qryTipoCont, f.Lookups(), lookup::kTipoCont); }

void AdditionalData::btnTipoContAfterPesq() {
  if (!f.QuoteEditing()) f.cdsOrcaFesta.Edit();
  Put(f.cdsOrcaFesta, "CDTIPOCONT", qryTipoCont.FieldByName("CDTIPOCONT").Value());
  f.Get<fw::DBEdit>("dbeCdTipoCont").SetText(qryTipoCont.FieldByName("CDTIPOCONT").AsString());
  Put(f.cdsOrcaFesta, "NMTIPOCONT", qryTipoCont.FieldByName("NMTIPOCONT").Value());
  f.Get<fw::Edit>("edtNmTipoCont").SetText(qryTipoCont.FieldByName("NMTIPOCONT").AsString());
}

// ---- Interlocutor of the registered client ----

void AdditionalData::LoadInterlocutors(const std::string& code) {
  fw::BusyAnimation busy;
  // Sends the quote's CDCLIENTE together with the code; btnInterlocutorClick passes an empty code.
  Variant result =
      f.netOrcaFesta.Call("GetInterlocutor", {f.cdsOrcaFesta.FieldByName("CDCLIENTE").AsString(), code});
  TfrmOrcaFesta::LoadElement(cdsInterlocutor, result);
}

void AdditionalData::CopyInterlocutor() {
  Put(f.cdsOrcaFesta, "CDINTECLIE", cdsInterlocutor.FieldByName("CDINTECLIE").Value());
  f.Get<fw::DBEdit>("dbeCdInterlocutor").SetText(cdsInterlocutor.FieldByName("CDINTECLIE").AsString());
  Put(f.cdsOrcaFesta, "NMINTECLIE", cdsInterlocutor.FieldByName("NMINTECLIE").Value());
  f.Get<fw::Edit>("edtNmInterlocutor").SetText(cdsInterlocutor.FieldByName("NMINTECLIE").AsString());
}

void AdditionalData::Vd_Interlocutor() {
  auto& edit = f.Get<fw::DBEdit>("dbeCdInterlocutor");
  if (!f.QuoteEditing() || fw::EmptyString(edit.Text())) return;
  const std::string code = fw::Ajusta(edit.Text(), 2);
  Put(f.cdsOrcaFesta, "CDINTECLIE", CodeOrNull(code));
  LoadInterlocutors(code);
  // This refusal points at tshFormulario, not at tshDadosAdic as the other three do.
  if (cdsInterlocutor.IsEmpty()) Refuse(f, edit, f.Msg("INTERLOCUTOR_N_CAD"), &f.tshFormulario);
  CopyInterlocutor();
}

void AdditionalData::dbeCdInterlocutorExit() { Vd_Interlocutor(); }

void AdditionalData::dbeCdInterlocutorChange() {
  // The name box is cleared even outside editing, but the column is cleared only while the quote
  // is editing.
  f.Get<fw::Edit>("edtNmInterlocutor").SetText("");
  if (f.QuoteEditing()) Put(f.cdsOrcaFesta, "NMINTECLIE", Variant());
}

void AdditionalData::btnInterlocutorClick() {
  LoadInterlocutors("");
  // If nothing is chosen, the quote is left untouched and is not put into edit.
  auto chosen = fw::Pesquisar(cdsInterlocutor, f.Msg("INTERLOCUTOR"), f.Msg("INTERLOCUTOR_VAZIO"), "CDINTECLIE");
  if (!chosen) return;
  if (!f.QuoteEditing()) f.cdsOrcaFesta.Edit();
  CopyInterlocutor();
}

}  // namespace qev::module
