// The delivery address's fields: their checks against the place registers,
// the fields that depend on them, and their lists.
#include "framework/controls/btn_pesquisa.h"
#include "framework/controls/db_edit.h"
#include "framework/events/abort.h"
#include "framework/events/handler_guard.h"
#include "framework/query/query.h"
#include "framework/routines/mens_erro.h"
#include "framework/routines/strings.h"
#include "framework/routines/utf8.h"
#include "module/header/client_address.h"
#include "module/shell/orca_festa_form.h"
#include "module/shell/refusal.h"

namespace qev::module {

namespace {

// The place lookups of the delivery address, registered on the server.
constexpr const char* kSqlPais = "TfrmOrcaFesta.qryPais";
// The Vd_ queries check one typed code against its register; the other four fill the lists that
// the search buttons open.
constexpr const char* kSqlEstado = "TfrmOrcaFesta.qryEstado";
constexpr const char* kSqlMunicipio = "TfrmOrcaFesta.qryMunicipio";
constexpr const char* kSqlBairro = "TfrmOrcaFesta.qryBairro";
constexpr const char* kSqlVd_Pais = "TfrmOrcaFesta.qryVd_Pais";
constexpr const char* kSqlVd_Estado = "TfrmOrcaFesta.qryVd_Estado";
constexpr const char* kSqlVd_Municipio = "TfrmOrcaFesta.qryVd_Municipio";
constexpr const char* kSqlVd_Bairro = "TfrmOrcaFesta.qryVd_Bairro";

// An empty text becomes a null Variant, so a cleared code or name is stored as null rather than as
// an empty string.
Variant OrNull(const std::string& text) { return text.empty() ? Variant() : Variant(text); }

// Writes a code into the quote without running the edit's change handler:
// the check only normalises what the user typed.
void PutCode(fw::ClientDataSet& q, fw::DBEdit& edit, const char* column, const std::string& code) {
  // While quiet lives the edit's OnChange is detached, so writing the code here does not run the
  // dependent clearing of the *Change handlers below.
  fw::DetachHandler quiet(edit.OnChange);
  fw::Field& field = q.FieldByName(column);
  // The field is written only when its text or its nullness differs from the code: a stored "0012"
  // against code "0012" is left alone, while a non-null empty string against an empty code is
  // replaced by null.
  if (field.AsString() != code || field.IsNull() != code.empty()) field.SetValue(OrNull(code));
  if (edit.Text() != code) edit.SetText(code, fw::Notify::No);
}

}  // namespace

// The address counts as required when the parameters' IDETAPENDENTINF is "L" or empty; with no
// parameter rows the stage is empty, so the address is required.
bool ClientAddress::AddressRequired() const {
  const std::string stage =
      f.cdsParamOrca.HasRows() ? f.cdsParamOrca.FieldByName("IDETAPENDENTINF").AsString()
                                                           : std::string();
  return stage == "L" || fw::EmptyString(stage);
}

// A missing street opens the hall list, where the address can come from.
void ClientAddress::Vd_Endereco(bool obrigatorio) {
  // No check runs while the quote is not being edited or when the stage does not require the
  // address.
  if (!f.QuoteEditing() || !AddressRequired()) return;
  auto& street = f.Get<fw::DBEdit>("dbeEndereco");
  // The exit handler passes false, so leaving the street edit never opens the hall page; only a
  // required check of an empty street goes on.
  if (!obrigatorio || !fw::EmptyString(street.Text())) return;
  f.tshDadosAdic.SetEnabled(true);
  if (f.pgcPadrao.ActivePage() != &f.tshDadosAdic) f.ShowPage(f.tshDadosAdic);
  fw::ClientDataSet& halls = f.cdsSalaoEven;
  // With the quote in Edit, the hall list is put into edit and sbtIncluir is disabled. With the
  // quote in Insert, a first hall row is appended to an empty list. In any other state the list is
  // left as it is.
  if (f.cdsOrcaFesta.State() == fw::DataSetState::Edit) {
    halls.Edit();
    f.Get<fw::Control>("sbtIncluir").SetEnabled(false);
  } else if (f.cdsOrcaFesta.State() == fw::DataSetState::Insert && halls.IsEmpty()) {
    halls.Append();
  }
  Refuse(f, street, f.Msg("END_INF"), &f.tshDadosAdic);
}

void ClientAddress::Vd_Pais(bool obrigatorio) {
  if (!f.QuoteEditing()) return;
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  auto& edit = f.Get<fw::DBEdit>("dbePaisNorm");
  // The code is passed through fw::Ajusta with width 4, the width CDPAIS has in the country list.
  // It is written to the quote before the lookup, so the column holds that form even when the
  // register lacks it.
  const std::string code = fw::Ajusta(edit.Text(), 4);
  PutCode(q, edit, "CDPAIS", code);
  // An empty code is refused only by a required check on a stage that requires the address; an
  // exit leaves the column null and returns.
  if (code.empty()) {
    if (obrigatorio && AddressRequired()) Refuse(f, edit, f.Msg("Pais_Inf"), &f.tshDadosAdic);
    return;
  }
  fw::Query found(f.Lookups(), kSqlVd_Pais);
  found.ParamByName("P_CDPAIS").SetAsString(code);
  found.Open();
  if (found.IsEmpty()) Refuse(f, edit, f.Msg("Pais_Nao_Cad"), &f.tshDadosAdic);
  const std::string name = found.FieldByName("NMPAIS").AsString();
  // The register's name fills both the box beside the edit and NMPAIS, silently, so no change
  // handler clears anything.
  f.Get<fw::Control>("edtNmPais").SetText(name, fw::Notify::No);
  q.FieldByName("NMPAIS").SetValue(OrNull(name));
}

// State abbreviations are stored in capitals.
void ClientAddress::Vd_Estado(bool obrigatorio) {
  if (!f.QuoteEditing()) return;
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  auto& edit = f.Get<fw::DBEdit>("dbeEstado");
  // Unlike the coded fields, the typed abbreviation is only trimmed and upper-cased here and is
  // written to the quote after the register has confirmed it.
  const std::string code = fw::UpperCase(fw::Trim(edit.Text()));
  if (code.empty()) {
    if (obrigatorio && AddressRequired()) Refuse(f, edit, f.Msg("Est_Inf"), &f.tshDadosAdic);
    return;
  }
  fw::Query found(f.Lookups(), kSqlVd_Estado);
  found.ParamByName("P_SGESTADO").SetAsString(code);
  found.Open();
  if (found.IsEmpty()) Refuse(f, edit, f.Msg("Est_Nao_Cad"), &f.tshDadosAdic);
  // The register's own SGESTADO is written back, so a typed " sp " is stored as the abbreviation
  // found, through the same silent PutCode.
  PutCode(q, edit, "SGESTADO", found.FieldByName("SGESTADO").AsString());
  // The state has no name box on this screen; only NMESTADO receives the name.
  q.FieldByName("NMESTADO").SetValue(OrNull(found.FieldByName("NMESTADO").AsString()));
}

void ClientAddress::Vd_Municipio(bool obrigatorio) {
  if (!f.QuoteEditing()) return;
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  auto& edit = f.Get<fw::DBEdit>("dbeCdMuniClie");
  // The municipality code uses width 4, as CDMUNICIPIO does in the municipality list.
  const std::string code = fw::Ajusta(edit.Text(), 4);
  PutCode(q, edit, "CDMUNICIPIO", code);
  if (code.empty()) {
    if (obrigatorio && AddressRequired()) Refuse(f, edit, f.Msg("Muni_Inf"), &f.tshDadosAdic);
    return;
  }
  fw::Query found(f.Lookups(), kSqlVd_Municipio);
  found.ParamByName("P_CDMUNICIPIO").SetAsString(code);
  found.Open();
  if (found.IsEmpty()) Refuse(f, edit, f.Msg("Muni_Nao_Cad"), &f.tshDadosAdic);
  const std::string name = found.FieldByName("NMMUNICIPIO").AsString();
  f.Get<fw::Control>("edtNmMuniClie").SetText(name, fw::Notify::No);
  q.FieldByName("NMMUNICIPIO").SetValue(OrNull(name));
}

// The neighbourhood is looked up within the quote's country, state and municipality.
void ClientAddress::Vd_Bairro(bool obrigatorio) {
  if (!f.QuoteEditing()) return;
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  auto& edit = f.Get<fw::DBEdit>("dbeCdBairClie");
  // The neighbourhood code uses width 10, the width of CDBAIRRO.
  const std::string code = fw::Ajusta(edit.Text(), 10);
  PutCode(q, edit, "CDBAIRRO", code);
  if (code.empty()) {
    // Unlike country, state and municipality, an empty neighbourhood is refused on any required
    // check, whatever AddressRequired says.
    if (obrigatorio) Refuse(f, edit, f.Msg("BAIRRO_INF"), &f.tshDadosAdic);
    return;
  }
  fw::Query found(f.Lookups(), kSqlVd_Bairro);
  // The parent codes come from the quote's columns, not from the edits, so they are the values the
  // earlier checks wrote.
  found.ParamByName("P_CDPAIS").SetAsString(q.FieldByName("CDPAIS").AsString());
  found.ParamByName("P_SGESTADO").SetAsString(q.FieldByName("SGESTADO").AsString());
  found.ParamByName("P_CDMUNICIPIO").SetAsString(q.FieldByName("CDMUNICIPIO").AsString());
  found.ParamByName("P_CDBAIRRO").SetAsString(code);
  found.Open();
  if (found.IsEmpty()) Refuse(f, edit, f.Msg("BAIRRO_NAO_CAD"), &f.tshDadosAdic);
  const std::string name = found.FieldByName("NMBAIRRO").AsString();
  f.Get<fw::Control>("edtNmBairClie").SetText(name, fw::Notify::No);
  q.FieldByName("NMBAIRRO").SetValue(OrNull(name));
}

// Every exit handler passes false: leaving an edit accepts an empty value, and only a required
// check refuses it.
void ClientAddress::dbeEnderecoExit() { Vd_Endereco(false); }
void ClientAddress::dbePaisNormExit() { Vd_Pais(false); }
void ClientAddress::dbeEstadoExit() { Vd_Estado(false); }
void ClientAddress::dbeCdMuniClieExit() { Vd_Municipio(false); }
void ClientAddress::dbeCdBairClieExit() { Vd_Bairro(false); }

// ---- Dependent clearing: only while the user types in the edit itself ----

namespace {

void ClearColumns(fw::ClientDataSet& q, std::initializer_list<const char*> columns) {
  for (const char* column : columns) q.FieldByName(column).Clear();
}

}  // namespace

// The Focused test makes the clearing apply only to typing in this edit; silent writes and writes
// made while another control has focus leave the dependent fields alone.
void ClientAddress::dbePaisNormChange() {
  if (!f.QuoteEditing() || !f.Get<fw::Control>("dbePaisNorm").Focused()) return;
  for (const char* box : {"edtNmPais", "edtNmMuniClie", "edtNmBairClie"}) {
    f.Get<fw::Control>(box).SetText("", fw::Notify::No);
  }
  // CDPAIS is not in the list: it is the column this edit itself edits.
  ClearColumns(f.cdsOrcaFesta, {"SGESTADO", "CDMUNICIPIO", "CDBAIRRO", "NMPAIS", "NMESTADO", "NMMUNICIPIO", "NMBAIRRO"});
}

void ClientAddress::dbeEstadoChange() {
  if (!f.QuoteEditing() || !f.Get<fw::Control>("dbeEstado").Focused()) return;
  for (const char* box : {"edtNmMuniClie", "edtNmBairClie"}) f.Get<fw::Control>(box).SetText("", fw::Notify::No);
  ClearColumns(f.cdsOrcaFesta, {"CDMUNICIPIO", "CDBAIRRO", "NMESTADO", "NMMUNICIPIO", "NMBAIRRO"});
}

void ClientAddress::dbeCdMuniClieChange() {
  if (!f.QuoteEditing() || !f.Get<fw::Control>("dbeCdMuniClie").Focused()) return;
  for (const char* box : {"edtNmMuniClie", "edtNmBairClie"}) f.Get<fw::Control>(box).SetText("", fw::Notify::No);
  // Unlike the name boxes, the neighbourhood edit is emptied with notification. Its own change
  // handler returns at once because that edit is not focused.
  f.Get<fw::Control>("dbeCdBairClie").SetText("");
  ClearColumns(f.cdsOrcaFesta, {"NMMUNICIPIO", "NMBAIRRO"});
}

void ClientAddress::dbeCdBairClieChange() {
  if (!f.QuoteEditing() || !f.Get<fw::Control>("dbeCdBairClie").Focused()) return;
  f.Get<fw::Control>("edtNmBairClie").SetText("", fw::Notify::No);
  ClearColumns(f.cdsOrcaFesta, {"NMBAIRRO"});
}

// ---- Place lists ----

namespace {

// The named query runs with each parameter set as a string, and its packet replaces the whole
// content of the list dataset.
void LoadList(fw::ClientDataSet& list, fw::LookupSource& lookups, const char* name,
              std::initializer_list<std::pair<const char*, std::string>> params) {
  fw::Query query(lookups, name);
  for (const auto& [name, value] : params) query.ParamByName(name).SetAsString(value);
  query.Open();
  list.SetData(query.ToPacket());
}

}  // namespace

void ClientAddress::btpPaisNormBeforePesq() { LoadList(qryPais, f.Lookups(), kSqlPais, {}); }

void ClientAddress::btpEstadoBeforePesq() {
  // The filters come from the edits' current text, so a value that was typed but not yet checked
  // already narrows the list.
  LoadList(qryEstado, f.Lookups(), kSqlEstado, {{"P_CDPAIS", f.Get<fw::DBEdit>("dbePaisNorm").Text()}});
}

void ClientAddress::btpMunicipiClieBeforePesq() {
  LoadList(qryMunicipio, f.Lookups(), kSqlMunicipio,
           {{"P_SGESTADO", f.Get<fw::DBEdit>("dbeEstado").Text()}});
}

void ClientAddress::btnBairroBeforePesq() {
  LoadList(qryBairro, f.Lookups(), kSqlBairro,
           {{"P_CDPAIS", f.Get<fw::DBEdit>("dbePaisNorm").Text()},
            {"P_SGESTADO", f.Get<fw::DBEdit>("dbeEstado").Text()},
            {"P_CDMUNICIPIO", f.Get<fw::DBEdit>("dbeCdMuniClie").Text()}});
}

// A choice writes the code into the edit (as typed, so the fields that depend
// on it are cleared when the user is in the edit) and the name beside it.
namespace {

// The code goes into the edit with notification, which is what lets its change handler clear
// dependents while that edit has focus. The name column has the same name in the list and in the
// quote. A null nameBox skips the box, as the state has none.
void Chosen(TfrmOrcaFesta& f, fw::ClientDataSet& list, const char* edit, const char* code, const char* nameColumn,
            const char* nameBox) {
  f.Get<fw::DBEdit>(edit).SetText(list.FieldByName(code).AsString());
  const std::string name = list.FieldByName(nameColumn).AsString();
  f.cdsOrcaFesta.FieldByName(nameColumn).SetValue(OrNull(name));
  if (nameBox) f.Get<fw::Control>(nameBox).SetText(name, fw::Notify::No);
}

}  // namespace

void ClientAddress::btpPaisNormAfterPesq() {
  // The quote is put into edit first so that the writes in Chosen land on an editable record.
  EditQuote();
  Chosen(f, qryPais, "dbePaisNorm", "CDPAIS", "NMPAIS", "edtNmPais");
}

void ClientAddress::btpEstadoAfterPesq() {
  EditQuote();
  Chosen(f, qryEstado, "dbeEstado", "SGESTADO", "NMESTADO", nullptr);
}

void ClientAddress::btpMunicipiClieAfterPesq() {
  EditQuote();
  Chosen(f, qryMunicipio, "dbeCdMuniClie", "CDMUNICIPIO", "NMMUNICIPIO", "edtNmMuniClie");
}

void ClientAddress::btnBairroAfterPesq() {
  EditQuote();
  Chosen(f, qryBairro, "dbeCdBairClie", "CDBAIRRO", "NMBAIRRO", "edtNmBairClie");
}

}  // namespace qev::module
