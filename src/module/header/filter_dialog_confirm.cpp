// The quote filter's confirmation: the checks, in order, then the criteria
// written to the main screen all at once.
#include "framework/events/abort.h"
#include "framework/routines/mens_erro.h"
#include "framework/routines/strings.h"
#include "module/header/filter_dialog_form.h"

namespace qev::module {

// Focus moves before the message so the user is on the control once it closes. Abort then unwinds
// out of the handler, so no later check and no write of the criteria runs.
void TfrmFiltroOrcaFesta::Refuse(fw::Control& control, const std::string& key) {
  const std::string& text = msgPadrao.Msg(key);
  if (control.CanFocus()) control.SetFocus();
  fw::MensErro(text, false);
  fw::Abort();
}

// If both are empty, the range passes; if only the end is filled, the start is refused. With a
// start, both ends are normalised to kNumberWidth in their edits and then compared as text, so a
// start above the end is refused.
void TfrmFiltroOrcaFesta::Vd_OrcaDe() {
  const bool fromEmpty = fw::EmptyString(medDeIntervalo.Text());
  const bool toEmpty = fw::EmptyString(medAteIntervalo.Text());
  if (fromEmpty) {
    if (!toEmpty) Refuse(medDeIntervalo, "NRINI");
    return;
  }
  SetNumber(medDeIntervalo, medDeIntervalo.Text());
  if (toEmpty) return;
  SetNumber(medAteIntervalo, medAteIntervalo.Text());
  if (medDeIntervalo.Text() > medAteIntervalo.Text()) Refuse(medDeIntervalo, "NRINI>NRFIN");
}

void TfrmFiltroOrcaFesta::Vd_OrcaAte() {
  if (!fw::EmptyString(medAteIntervalo.Text())) {
    SetNumber(medAteIntervalo, medAteIntervalo.Text());
  } else if (!fw::EmptyString(medDeIntervalo.Text())) {
    Refuse(medAteIntervalo, "NRFIN");
  }
}

void TfrmFiltroOrcaFesta::CheckDate(fw::DateEditPlus& edit) {
  if (edit.IsEmpty() || edit.IsDateValid()) return;
  if (edit.CanFocus()) edit.SetFocus();
  edit.CheckValidDate();
}

// Refusals come in a fixed order: bad dates, start missing, end missing, then start after end.
// Because Refuse never returns, the comparison runs only with both dates filled, and equal dates
// pass.
void TfrmFiltroOrcaFesta::Vd_Periodo(fw::DateEditPlus& from, fw::DateEditPlus& to, const char* fromMissing,
                                     const char* toMissing, const char* fromAfterTo) {
  CheckDate(from);
  CheckDate(to);
  if (from.IsEmpty() && !to.IsEmpty()) Refuse(from, fromMissing);
  if (!from.IsEmpty() && to.IsEmpty()) Refuse(to, toMissing);
  if (!from.IsEmpty() && to.GetDate() < from.GetDate()) Refuse(from, fromAfterTo);
}

void TfrmFiltroOrcaFesta::Vd_DtEvento() {
  Vd_Periodo(depDeEvento, depAteEvento, "DTEVEINI_N_INF", "DTEVEFIN_N_INF", "DTEVEINI>DTEVEFIN");
}

void TfrmFiltroOrcaFesta::Vd_DtValidade() {
  Vd_Periodo(depDeValidade, depAteValidade, "DTVALINI_N_INF", "DTVALFIN_N_INF", "DTVALINI>DTVALFIN");
}

// Only a group set to Lista with no keys chosen is refused, and the first such group in ListGroups
// order is the one reported.
void TfrmFiltroOrcaFesta::Vd_Lista() {
  for (const ListGroup& g : ListGroups()) {
    if (g.lista->Checked() && g.keys->empty()) Refuse(*g.lista, g.missingKey);
  }
}

void TfrmFiltroOrcaFesta::Vd_Status() {
  for (const Situation& s : Situations()) {
    if (s.box->Checked()) return;
  }
  // None of the ten situation boxes is checked; chbTodas does not count toward this.
  Refuse(chbPendente, "STATUS_N_INF");
}

// The criteria as the dialog shows them; the branch stays the main screen's.
FilterCriteria TfrmFiltroOrcaFesta::CollectCriteria() {
  // Starting from a copy keeps every field not set below, the branch among them. Each bo flag
  // comes out true when its text or start date is empty.
  FilterCriteria c = *criteria_;
  c.stFiltOrcaDe = fw::Ajusta(medDeIntervalo.Text(), kNumberWidth);
  c.stFiltOrcaAte = fw::Ajusta(medAteIntervalo.Text(), kNumberWidth);
  c.boFiltOrca = c.stFiltOrcaDe.empty();
  c.dtEvenDe = depDeEvento.GetDate();
  c.dtEvenAte = depAteEvento.GetDate();
  c.boFiltDtEven = depDeEvento.IsEmpty();
  c.dtValiDe = depDeValidade.GetDate();
  c.dtValiAte = depAteValidade.GetDate();
  c.boFiltDtVali = depDeValidade.IsEmpty();
  for (const Situation& s : Situations()) c.*s.flag = s.box->Checked();
  for (const ListGroup& g : ListGroups()) {
    c.*g.criteriaTodos = g.todos->Checked();
    c.*g.criteriaLista = *g.keys;
  }
  c.stFiltNovoClie = fw::Trim(edtNovoClie.Text());
  c.boFiltNovoClie = c.stFiltNovoClie.empty();
  c.stFiltTitulo = fw::Trim(edtTitulo.Text());
  c.boFiltTitulo = c.stFiltTitulo.empty();
  return c;
}

void TfrmFiltroOrcaFesta::sbtConfirmaClick() {
  Vd_OrcaDe();
  // The start has already been normalised by Vd_OrcaDe. Copying it into an empty end makes a range
  // of one number, so Vd_OrcaAte does not refuse the missing end.
  if (fw::EmptyString(medAteIntervalo.Text())) medAteIntervalo.SetText(medDeIntervalo.Text(), fw::Notify::No);
  Vd_OrcaAte();
  Vd_DtEvento();
  Vd_DtValidade();
  Vd_Lista();
  Vd_Status();
  SetNumber(medDeIntervalo, medDeIntervalo.Text());
  SetNumber(medAteIntervalo, medAteIntervalo.Text());
  *criteria_ = CollectCriteria();
  TfrmFiltroPadrao::sbtConfirmaClick();
}

}  // namespace qev::module
