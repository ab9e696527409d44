// Branch of the quotes shown: the code above the pages and its lookup.
#include "framework/events/abort.h"
#include "framework/query/query.h"
#include "framework/routines/mens_erro.h"
#include "framework/routines/strings.h"
#include "module/header/header_checks.h"
#include "module/header/header_lookup.h"
#include "module/header/header_lookup_names.h"
#include "module/shell/orca_festa_form.h"
#include "module/shell/refusal.h"

namespace qev::module {

// Always strict and independent of the record: it guards the branch before
// any quote is shown.
void HeaderChecks::Vd_Filial() {
  fw::MaskEdit& code = f.medCdFilial;
  if (fw::EmptyString(code.Text())) Refuse(f, code, f.Msg("FILIAL"), nullptr);
  code.SetText(fw::Ajusta(code.Text(), 4));
  fw::Query query(f.Lookups(), lookup::kVd_Filial);
  query.ParamByName("P_CDFILIAL").SetAsString(code.Text());
  query.Open();
  if (query.IsEmpty()) Refuse(f, code, f.Msg("FILI_N_CAD"), nullptr);
  code.SetText(query.FieldByName("CDFILIAL").AsString());
  f.edtNmFilial.SetText(query.FieldByName("NMFILIAL").AsString());
}

void HeaderChecks::medCdFilialExit() { Vd_Filial(); }

void HeaderChecks::medCdFilialChange() { f.edtNmFilial.SetText(""); }

void HeaderChecks::btnFilialBeforePesq() { lookup::LoadRows(qryFilial, f.Lookups(), lookup::kFilial); }

void HeaderChecks::btnFilialAfterPesq() {
  f.medCdFilial.SetText(qryFilial.FieldByName("CDFILIAL").AsString());
  f.edtNmFilial.SetText(qryFilial.FieldByName("NMFILIAL").AsString());
}

}  // namespace qev::module
