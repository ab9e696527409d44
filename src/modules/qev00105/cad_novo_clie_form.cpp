/*
 * A modal dialog where the user types a new client's addresses and interlocutors. Each list is a
 * client dataset passed in through CadNovoClieParams and edited in bound edits that sit below a
 * read-only grid. Exiting the CEP, state and municipality edits asks the netCadNovoClie server
 * module (GetCep, GetLocalidade) to fill in or check names. When params_.savesItself is set, the
 * lists are loaded from netOrcaFesta with GetGeral on show and saved with SetConfirmar on confirm.
 * Confirm posts the row being typed, checks every row of both lists, and closes with mrOk; Cancel
 * closes with mrCancel.
 */
#include "core/quote_protocol.h"
#include "modules/common/module_connection.h"
#include "modules/qev00105/cad_novo_clie_form.h"

#include <algorithm>

#include "framework/login/login_context.h"
#include "framework/routines/mens_erro.h"
#include "framework/routines/strings.h"
#include "framework/routines/utf8.h"
#include "framework/ui/app_context.h"
#include "framework/ui/busy_animation.h"
#include "framework/ui/ui.h"

namespace qev::modules {

namespace {

// Elements of the quote's general load that hold the new client's lists.
enum GeralElement : size_t { kAddressesElement = 6, kInterlocutorsElement = 7 };
// Positions of the change sets of the quote's saving call.
// The company's country, given to a first address.
constexpr const char* kDefaultCountry = "1058";

// Edit is called only when the dataset is not already editing. An appended row also counts as
// editing (sbtExcEnderecoClick tests Editing together with the Insert state), so such a row is
// left as it is.
void EnsureEditing(fw::ClientDataSet& cds) {
  if (!cds.Editing()) cds.Edit();
}

// A field of a row; the record being typed is read from its fields (an
// appended one is not among the rows yet).
std::string Row(fw::ClientDataSet& cds, int recNo, const char* field) {
  // A field the dataset lacks reads as an empty string, so the checks treat it as not filled in.
  fw::Field* f = cds.FindField(field);
  if (!f) return {};
  // The current row, while it is being typed, is read from the live field. Any other row is read
  // from its stored values. For example, while row 3 is current and being edited, Row(cds, 3, ...)
  // reads the edit buffer and Row(cds, 1, ...) reads stored data.
  const Variant v = cds.Editing() && recNo == cds.RecNo() ? f->Value() : cds.RowValue(recNo, *f);
  // Null becomes an empty string and other values are trimmed, so a value made only of spaces
  // counts as empty.
  return v.IsNull() ? std::string() : fw::Trim(v.AsString());
}

// Keeps ASCII digits only, e.g. "01310-100" gives "01310100".
std::string Digits(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c >= '0' && c <= '9') out += c;
  }
  return out;
}

bool ValidEmail(const std::string& email) {
  const size_t at = email.find('@');
  return at != std::string::npos && at > 0 && email.find('.', at) != std::string::npos &&
         email.find(' ') == std::string::npos && email.back() != '.';
}

}  // namespace

// The bound edits read the argument params and not params_, because params_ comes last in this
// list. Each Bound call places a label and an edit; the rows sit at top 4, 46 and 88, 42 pixels
// apart.
TfrmCadNovoClie::TfrmCadNovoClie(const CadNovoClieParams& params)
    : fw::DialogForm("frmCadNovoClie", "TfrmCadNovoClie", "sbtConfirma", "Confirmar"),
      grbEnderecos(Add<fw::GroupBox>("grbEnderecos")),
      panBotEnd(Add<fw::Panel>("panBotEnd", &grbEnderecos)),
      sbtIncEndereco(Add<fw::SpeedButton>("sbtIncEndereco", &panBotEnd)),
      sbtExcEndereco(Add<fw::SpeedButton>("sbtExcEndereco", &panBotEnd)),
      dbgEnderecos(Add<fw::DBGrid>("dbgEnderecos", &grbEnderecos)),
      panEndereco(Add<fw::Panel>("panEndereco", &grbEnderecos)),
      dbeEndereco(Bound("dbeEndereco", panEndereco, params.addresses, "DSENDECLIORE", "L_ENDERECO", 8, 4, 330)),
      dbeComplemento(Bound("dbeComplemento", panEndereco, params.addresses, "DSCOENDCLORE", "L_COMPLEMENTO", 346, 4, 200)),
      dbeBairro(Bound("dbeBairro", panEndereco, params.addresses, "NMBAIRCLIORE", "L_BAIRRO", 554, 4, 190)),
      dbeCep(Bound("dbeCep", panEndereco, params.addresses, "NRCEPCLIEORE", "L_CEP", 8, 46, 100)),
      dbePais(Bound("dbePais", panEndereco, params.addresses, "CDPAIS", "L_PAIS", 116, 46, 60)),
      dbeEstado(Bound("dbeEstado", panEndereco, params.addresses, "SGESTADO", "L_ESTADO", 184, 46, 50)),
      dbeMunicipio(Bound("dbeMunicipio", panEndereco, params.addresses, "CDMUNICIPIO", "L_MUNICIPIO", 242, 46, 60)),
      dbeNmMunicipio(Bound("dbeNmMunicipio", panEndereco, params.addresses, "NMMUNICIPIO", nullptr, 306, 46, 200)),
      dbeTelefone(Bound("dbeTelefone", panEndereco, params.addresses, "NRTELECLIORE", "L_TELEFONE", 514, 46, 110)),
      dbeCelular(Bound("dbeCelular", panEndereco, params.addresses, "NRCELCLIORE1", "L_CELULAR", 632, 46, 112)),
      dbeEmail(Bound("dbeEmail", panEndereco, params.addresses, "DSEMAILCLOR1", "L_EMAIL", 8, 88, 250)),
      dbeContato(Bound("dbeContato", panEndereco, params.addresses, "NMCONTCLIORE", "L_CONTATO", 266, 88, 200)),
      dbePontoRef(Bound("dbePontoRef", panEndereco, params.addresses, "DSPTOREFEORE", "L_PONTOREF", 474, 88, 270)),
      grbInterlocutores(Add<fw::GroupBox>("grbInterlocutores")),
      panBotInt(Add<fw::Panel>("panBotInt", &grbInterlocutores)),
      sbtIncInterlocutor(Add<fw::SpeedButton>("sbtIncInterlocutor", &panBotInt)),
      sbtExcInterlocutor(Add<fw::SpeedButton>("sbtExcInterlocutor", &panBotInt)),
      dbgInterlocutores(Add<fw::DBGrid>("dbgInterlocutores", &grbInterlocutores)),
      panInterlocutor(Add<fw::Panel>("panInterlocutor", &grbInterlocutores)),
      dbeNmInterlocutor(Bound("dbeNmInterlocutor", panInterlocutor, params.interlocutors, "NMINTECLIEOREV", "L_NOME", 8, 4, 260)),
      dbeCargo(Bound("dbeCargo", panInterlocutor, params.interlocutors, "DSCARGINCLOREV", "L_CARGO", 276, 4, 160)),
      dbeTelInterlocutor(Bound("dbeTelInterlocutor", panInterlocutor, params.interlocutors, "NRTEL1INCLOREV", "L_TELEFONE", 444, 4, 140)),
      dbeCelInterlocutor(Bound("dbeCelInterlocutor", panInterlocutor, params.interlocutors, "NRCELULINCLOREV", "L_CELULAR", 592, 4, 152)),
      dbeEmailInterlocutor(Bound("dbeEmailInterlocutor", panInterlocutor, params.interlocutors, "DSEMAILICLOREV", "L_EMAIL", 8, 46, 300)),
      params_(params) {
  SetCaption(msgPadrao.Msg("CAPTION"));
  Width = 780;
  Height = 640;
  grbEnderecos.SetCaption(msgPadrao.Msg("ENDERECOS"));
  grbEnderecos.Align = fw::TAlign::Top;
  grbEnderecos.Height = 330;
  grbInterlocutores.SetCaption(msgPadrao.Msg("INTERLOCUTORES"));
  grbInterlocutores.Align = fw::TAlign::Client;
  // Both button bars sit at the top of their group box, 30 pixels high, above the grid.
  for (fw::Panel* bar : {&panBotEnd, &panBotInt}) {
    bar->Align = fw::TAlign::Top;
    bar->Height = 30;
  }
  const std::pair<fw::SpeedButton*, const char*> buttons[] = {{&sbtIncEndereco, "NOVO_END"},
                                                              {&sbtExcEndereco, "EXC_END"},
                                                              {&sbtIncInterlocutor, "NOVO_INT"},
                                                              {&sbtExcInterlocutor, "EXC_INT"}};
  // left alternates between 4 and 148, so each bar gets its include button at 4 and its delete
  // button at 148. The sequence over the four buttons is 4, 148, 4, 148, which leaves a 4-pixel
  // gap after each 140-pixel button.
  int left = 4;
  for (const auto& [button, key] : buttons) {
    button->SetCaption(msgPadrao.Msg(key));
    button->Hint = msgPadrao.Msg(key);
    button->Left = left;
    button->Top = 2;
    button->Width = 140;
    button->Height = 26;
    left = left == 4 ? 148 : 4;
  }
  dbgEnderecos.Align = fw::TAlign::Top;
  dbgEnderecos.Height = 120;
  panEndereco.Align = fw::TAlign::Client;
  dbgInterlocutores.Align = fw::TAlign::Top;
  dbgInterlocutores.Height = 100;
  panInterlocutor.Align = fw::TAlign::Client;
  // The municipality name is only filled in by the CEP and municipality lookups, so it is
  // read-only and skipped by Tab.
  dbeNmMunicipio.ReadOnly = true;
  dbeNmMunicipio.TabStop = false;
  // The grids only show and select rows. Typing happens in the panel edits, which are bound to the
  // same data sources and so follow the selected row.
  for (fw::DBGrid* grid : {&dbgEnderecos, &dbgInterlocutores}) {
    grid->ReadOnly = true;
    grid->EditingEnabled = false;
  }
  dbgEnderecos.SetDataSource(params_.addresses);
  dbgInterlocutores.SetDataSource(params_.interlocutors);
  const std::pair<const char*, const char*> addressColumns[] = {
      {"DSENDECLIORE", "L_ENDERECO"}, {"NMBAIRCLIORE", "L_BAIRRO"}, {"NMMUNICIPIO", "L_MUNICIPIO"},
      {"SGESTADO", "L_ESTADO"},       {"NRCEPCLIEORE", "L_CEP"},    {"NRTELECLIORE", "L_TELEFONE"}};
  for (const auto& [field, key] : addressColumns) dbgEnderecos.AddColumn(field, msgPadrao.Msg(key), 120).ReadOnly = true;
  const std::pair<const char*, const char*> interlocutorColumns[] = {{"NMINTECLIEOREV", "L_NOME"},
                                                                     {"DSCARGINCLOREV", "L_CARGO"},
                                                                     {"NRTEL1INCLOREV", "L_TELEFONE"},
                                                                     {"DSEMAILICLOREV", "L_EMAIL"}};
  for (const auto& [field, key] : interlocutorColumns) {
    dbgInterlocutores.AddColumn(field, msgPadrao.Msg(key), 170).ReadOnly = true;
  }
  // The state is shown in upper case; dbeEstadoExit also upper-cases it before the lookup.
  dbeEstado.CharCase = fw::TEditCharCase::Upper;
  // netCadNovoClie serves the CEP and locality lookups, and netOrcaFesta serves GetGeral and
  // SetConfirmar. Connect takes the host and port from the login just before each connection.
  Connect(netCadNovoClie, "QEV00105.rdmCadNovoClie");
  Connect(netOrcaFesta, "QEV00100.rdmOrcaFesta");
  // Handlers are attached last, once every edit and button exists.
  Wire();
}

// When label is set, a caption is added whose name is "lbl" plus name without its first three
// characters, e.g. "dbeCep" gives "lblCep". The edit sits 18 pixels below the given top, so top 46
// puts the label at 46 and the edit at 64. A null label, as for dbeNmMunicipio, adds the edit
// alone.
fw::DBEdit& TfrmCadNovoClie::Bound(const char* name, fw::Control& parent, fw::DataSource* source, const char* field,
                                   const char* label, int left, int top, int width) {
  if (label) {
    auto& caption = Add<fw::Label>(std::string("lbl") + (name + 3), &parent);
    caption.SetCaption(msgPadrao.Msg(label));
    caption.Left = left;
    caption.Top = top;
    caption.Width = width;
    caption.Height = 16;
  }
  auto& edit = Add<fw::DBEdit>(name, &parent);
  edit.SetDataSource(source);
  edit.SetDataField(field);
  edit.Left = left;
  edit.Top = top + 18;
  edit.Width = width;
  edit.Height = 22;
  return edit;
}

// Only the CEP, state and municipality edits are checked on exit. The other fields are checked
// only by CheckAddress when the rows are posted or confirmed.
void TfrmCadNovoClie::Wire() {
  dbeCep.OnExit = [this](fw::Control&) { dbeCepExit(); };
  dbeEstado.OnExit = [this](fw::Control&) { dbeEstadoExit(); };
  dbeMunicipio.OnExit = [this](fw::Control&) { dbeMunicipioExit(); };
  sbtIncEndereco.OnClick = [this](fw::Control&) { sbtIncEnderecoClick(); };
  sbtExcEndereco.OnClick = [this](fw::Control&) { sbtExcEnderecoClick(); };
  sbtIncInterlocutor.OnClick = [this](fw::Control&) { sbtIncInterlocutorClick(); };
  sbtExcInterlocutor.OnClick = [this](fw::Control&) { sbtExcInterlocutorClick(); };
}

// From the button the lists may not hold this quote: they are read again,
// unless they hold changes the user has not saved.
void TfrmCadNovoClie::LoadLists() {
  // Nothing is reloaded unless the dialog saves its own lists, and never while either list holds
  // unsaved changes or a row being typed, because SetData would replace them.
  if (!params_.savesItself || Enderecos().HasChanges() || Interlocutores().HasChanges()) return;
  if (Enderecos().Editing() || Interlocutores().Editing()) return;
  fw::BusyAnimation busy;
  // Reloads both lists for this quote's branch, number and sequence; GetGeral's elements 6 and 7
  // replace the address and interlocutor data.
  Variant result = netOrcaFesta.Call("GetGeral", {params_.branch, params_.number, params_.sequence});
  Enderecos().SetData(result[kAddressesElement]);
  Interlocutores().SetData(result[kInterlocutorsElement]);
}

// After loading, an empty address list starts with a new row, so there is always an address to
// type; a list that already has rows is moved to its first row.
void TfrmCadNovoClie::FormShow() {
  fw::DialogForm::FormShow();
  LoadLists();
  if (Enderecos().Active() && Enderecos().IsEmpty() && !Enderecos().Editing()) sbtIncEnderecoClick();
  if (Enderecos().Active() && !Enderecos().Editing() && !Enderecos().IsEmpty()) Enderecos().First();
  if (dbeEndereco.CanFocus()) FocusControl(dbeEndereco);
}

// An empty CEP is left alone. Otherwise the text must hold exactly 8 digits, which are stored as 5
// digits, a hyphen and 3 digits (e.g. "01310100" becomes "01310-100"), and are then looked up with
// GetCep. When GetCep returns no rows, what was typed stays as it is.
void TfrmCadNovoClie::dbeCepExit() {
  fw::ClientDataSet& cds = Enderecos();
  const std::string typed = fw::Trim(dbeCep.Text());
  if (typed.empty()) return;
  const std::string digits = Digits(typed);
  if (digits.size() != 8) fw::MensErro(msgPadrao.Msg("CEP_INVALIDO"), true);
  const std::string formatted = digits.substr(0, 5) + "-" + digits.substr(5);
  EnsureEditing(cds);
  if (cds.FieldByName("NRCEPCLIEORE").AsString() != formatted) cds.FieldByName("NRCEPCLIEORE").SetAsString(formatted);
  Variant found;
  {
    fw::BusyAnimation busy;
    found = netCadNovoClie.Call("GetCep", {digits});
  }
  const DataPacket& rows = found.AsPacket();
  if (rows.RowCount() == 0) return;
  // A known address fills what the user has not typed yet: the street and
  // neighbourhood names each, a place's code together with its name, and the
  // neighbourhood's code with the municipality it belongs to.
  auto fill = [&](std::initializer_list<std::pair<const char*, const char*>> group) {
    // A group is written only when its first field is still empty, and the return value says
    // whether it was written. Because sbtIncEnderecoClick sets CDPAIS on append, the country group
    // is normally skipped for a new address, and NMPAIS keeps its value.
    if (!fw::Trim(cds.FieldByName(group.begin()->first).AsString()).empty()) return false;
    for (const auto& [field, source] : group) {
      const Variant value = rows.Value(0, source);
      cds.FieldByName(field).SetAsString(value.IsNull() ? std::string() : value.AsString());
    }
    return true;
  };
  fill({{"DSENDECLIORE", "DSENDECLIE"}});
  fill({{"NMBAIRCLIORE", "NMBAIRRO"}});
  fill({{"CDPAIS", "CDPAIS"}, {"NMPAIS", "NMPAIS"}});
  fill({{"SGESTADO", "SGESTADO"}, {"NMESTADO", "NMESTADO"}});
  // The neighbourhood code and name are taken from the found row only when the municipality was
  // filled in too, so a district code is always written together with its municipality.
  if (fill({{"CDMUNICIPIO", "CDMUNICIPIO"}, {"NMMUNICIPIO", "NMMUNICIPIO"}})) {
    cds.FieldByName("CDBAIRRO").SetAsString(rows.Value(0, "CDBAIRRO").IsNull() ? "" : rows.Value(0, "CDBAIRRO").AsString());
    cds.FieldByName("NMBAIRRO").SetAsString(rows.Value(0, "NMBAIRRO").IsNull() ? "" : rows.Value(0, "NMBAIRRO").AsString());
  }
}

// A place of another municipality or state leaves no neighbourhood code of
// the old one behind.
void TfrmCadNovoClie::ForgetDistrictCode() {
  // Clears the neighbourhood code and name of the current address.
  fw::ClientDataSet& cds = Enderecos();
  EnsureEditing(cds);
  cds.FieldByName("CDBAIRRO").Clear();
  cds.FieldByName("NMBAIRRO").Clear();
}

// The state is trimmed and upper-cased. An empty state clears the state name and the district, but
// only if a name was there before. Otherwise GetLocalidade is asked with the record's country and
// an empty municipality; a null NMESTADO is an error. The district is cleared only when the name
// changes, so leaving an unchanged "SP" keeps it.
void TfrmCadNovoClie::dbeEstadoExit() {
  fw::ClientDataSet& cds = Enderecos();
  const std::string state = fw::UpperCase(fw::Trim(dbeEstado.Text()));
  const std::string before = cds.FieldByName("NMESTADO").AsString();
  if (state.empty()) {
    if (!before.empty()) {
      EnsureEditing(cds);
      cds.FieldByName("NMESTADO").Clear();
      ForgetDistrictCode();
    }
    return;
  }
  Variant names = netCadNovoClie.Call("GetLocalidade", {cds.FieldByName("CDPAIS").AsString(), state, std::string()});
  if (names.AsPacket().Value(0, "NMESTADO").IsNull()) fw::MensErro(msgPadrao.Msg("ESTADO_N_CAD"), true);
  EnsureEditing(cds);
  const std::string name = names.AsPacket().Value(0, "NMESTADO").AsString();
  cds.FieldByName("NMESTADO").SetAsString(name);
  if (name != before) ForgetDistrictCode();
}

// Only digits are kept, and the code is left-padded to four, e.g. "12" becomes "0012" and is
// written back when it differs from the stored code. The lookup uses the country and state already
// in the record. As with the state, the district is cleared only when the municipality name
// changes.
void TfrmCadNovoClie::dbeMunicipioExit() {
  fw::ClientDataSet& cds = Enderecos();
  std::string code = Digits(dbeMunicipio.Text());
  const std::string before = cds.FieldByName("NMMUNICIPIO").AsString();
  if (code.empty()) {
    if (!before.empty()) {
      EnsureEditing(cds);
      cds.FieldByName("NMMUNICIPIO").Clear();
      ForgetDistrictCode();
    }
    return;
  }
  while (code.size() < 4) code = "0" + code;
  Variant names = netCadNovoClie.Call(
      "GetLocalidade", {cds.FieldByName("CDPAIS").AsString(), cds.FieldByName("SGESTADO").AsString(), code});
  if (names.AsPacket().Value(0, "NMMUNICIPIO").IsNull()) fw::MensErro(msgPadrao.Msg("MUNI_N_CAD"), true);
  EnsureEditing(cds);
  if (cds.FieldByName("CDMUNICIPIO").AsString() != code) cds.FieldByName("CDMUNICIPIO").SetAsString(code);
  const std::string name = names.AsPacket().Value(0, "NMMUNICIPIO").AsString();
  cds.FieldByName("NMMUNICIPIO").SetAsString(name);
  if (name != before) ForgetDistrictCode();
}

// Moves to the failing row only when no row is being typed, so a row in edit is not left. The edit
// is focused before the message is shown.
void TfrmCadNovoClie::Fail(fw::ClientDataSet& cds, int recNo, fw::DBEdit& edit, const char* key) {
  if (cds.RecNo() != recNo && !cds.Editing()) cds.SetRecNo(recNo);
  if (edit.CanFocus()) FocusControl(edit);
  fw::MensErro(msgPadrao.Msg(key), true);
}

// The order of the checks decides which message appears first; for example an empty CEP reports
// CEP_N_INF before the length test. Each call makes one GetLocalidade request, so confirming N
// addresses makes N server calls.
void TfrmCadNovoClie::CheckAddress(int recNo) {
  fw::ClientDataSet& cds = Enderecos();
  auto value = [&](const char* field) { return Row(cds, recNo, field); };
  if (value("DSENDECLIORE").empty()) Fail(cds, recNo, dbeEndereco, "ENDE_N_INF");
  if (value("NMBAIRCLIORE").empty()) Fail(cds, recNo, dbeBairro, "BAIRRO_N_INF");
  if (value("NRCEPCLIEORE").empty()) Fail(cds, recNo, dbeCep, "CEP_N_INF");
  if (Digits(value("NRCEPCLIEORE")).size() != 8) Fail(cds, recNo, dbeCep, "CEP_INVALIDO");
  if (value("CDPAIS").empty()) Fail(cds, recNo, dbePais, "PAIS_N_INF");
  if (value("SGESTADO").empty()) Fail(cds, recNo, dbeEstado, "ESTADO_N_INF");
  if (value("CDMUNICIPIO").empty()) Fail(cds, recNo, dbeMunicipio, "MUNI_N_INF");
  Variant names = netCadNovoClie.Call("GetLocalidade", {value("CDPAIS"), value("SGESTADO"), value("CDMUNICIPIO")});
  const DataPacket& found = names.AsPacket();
  if (found.Value(0, "NMPAIS").IsNull()) Fail(cds, recNo, dbePais, "PAIS_N_CAD");
  if (found.Value(0, "NMESTADO").IsNull()) Fail(cds, recNo, dbeEstado, "ESTADO_N_CAD");
  if (found.Value(0, "NMMUNICIPIO").IsNull()) Fail(cds, recNo, dbeMunicipio, "MUNI_N_CAD");
  if (!value("DSEMAILCLOR1").empty() && !ValidEmail(value("DSEMAILCLOR1"))) Fail(cds, recNo, dbeEmail, "EMAIL_INVALIDO");
}

// The name is required; the email may be empty but otherwise must pass ValidEmail.
void TfrmCadNovoClie::CheckInterlocutor(int recNo) {
  fw::ClientDataSet& cds = Interlocutores();
  if (Row(cds, recNo, "NMINTECLIEOREV").empty()) Fail(cds, recNo, dbeNmInterlocutor, "NOME_INT_N_INF");
  const std::string email = Row(cds, recNo, "DSEMAILICLOREV");
  if (!email.empty() && !ValidEmail(email)) Fail(cds, recNo, dbeEmailInterlocutor, "EMAIL_INVALIDO");
}

// The record being typed is checked first and stays in edit when it fails.
void TfrmCadNovoClie::PostLists() {
  // Addresses are checked and posted before interlocutors.
  if (Enderecos().Editing()) {
    CheckAddress(Enderecos().RecNo());
    Enderecos().Post();
  }
  if (Interlocutores().Editing()) {
    CheckInterlocutor(Interlocutores().RecNo());
    Interlocutores().Post();
  }
}

// The row being typed in either list is checked and posted before a new address is appended. The
// new row takes the country of the first address, or kDefaultCountry when the list is empty.
void TfrmCadNovoClie::sbtIncEnderecoClick() {
  PostLists();
  fw::ClientDataSet& cds = Enderecos();
  const std::string country = cds.IsEmpty() ? std::string(kDefaultCountry) : Row(cds, 1, "CDPAIS");
  cds.Append();
  cds.FieldByName("CDPAIS").SetAsString(country);
  if (dbeEndereco.CanFocus()) FocusControl(dbeEndereco);
}

// A freshly appended row is simply cancelled, with no confirmation, even when it is the only row.
// Deleting a stored row is refused when it is the last one, so at least one address remains.
void TfrmCadNovoClie::sbtExcEnderecoClick() {
  fw::ClientDataSet& cds = Enderecos();
  if (cds.Editing() && cds.State() == fw::DataSetState::Insert) {
    cds.Cancel();
    return;
  }
  if (cds.RecordCount() <= 1) fw::MensErro(msgPadrao.Msg("ULTIMO_END"), true);
  if (msgPadrao.ShowMsg("EXCLUI_END", fw::MsgDlgType::Confirmation, fw::mbYesNo) != fw::mrYes) return;
  if (cds.Editing()) cds.Post();
  cds.Delete();
}

// The new code is one more than the highest existing code, padded to two digits: codes "01" and
// "03" give "04", and an empty list gives "01". A non-numeric code counts as 0 through atoi, and
// 99 is followed by "100" without padding. The country is taken from the first address.
void TfrmCadNovoClie::sbtIncInterlocutorClick() {
  PostLists();
  fw::ClientDataSet& cds = Interlocutores();
  int last = 0;
  for (int r = 1; r <= cds.RecordCount(); ++r) last = std::max(last, std::atoi(Row(cds, r, "CDINTECLIEOREV").c_str()));
  std::string code = std::to_string(last + 1);
  if (code.size() < 2) code = "0" + code;
  const std::string country = Enderecos().IsEmpty() ? std::string(kDefaultCountry) : Row(Enderecos(), 1, "CDPAIS");
  cds.Append();
  cds.FieldByName("CDINTECLIEOREV").SetAsString(code);
  cds.FieldByName("CDPAIS").SetAsString(country);
  if (dbeNmInterlocutor.CanFocus()) FocusControl(dbeNmInterlocutor);
}

// An unposted new row is cancelled. An empty list does nothing. Otherwise deletion asks for
// confirmation and posts any edit before deleting.
void TfrmCadNovoClie::sbtExcInterlocutorClick() {
  fw::ClientDataSet& cds = Interlocutores();
  if (cds.State() == fw::DataSetState::Insert) {
    cds.Cancel();
    return;
  }
  if (cds.IsEmpty()) return;
  if (msgPadrao.ShowMsg("EXCLUI_INT", fw::MsgDlgType::Confirmation, fw::mbYesNo) != fw::mrYes) return;
  if (cds.Editing()) cds.Post();
  cds.Delete();
}

// Only the two lists travel, as change sets 6 and 7 of the quote's saving call.
void TfrmCadNovoClie::SaveLists() {
  // Nothing is sent when neither list has changes. All other slots of the argument vector stay
  // default Variants, and each list fills its slot only when it has changes.
  if (!Enderecos().HasChanges() && !Interlocutores().HasChanges()) return;
  std::vector<Variant> args(protocol::kConfirmSlotCount);
  if (Enderecos().HasChanges()) args[protocol::kAddressSet] = Enderecos().Delta();
  if (Interlocutores().HasChanges()) args[protocol::kInterlocutorSet] = Interlocutores().Delta();
  Variant verdict;
  {
    fw::BusyAnimation busy;
    verdict = netOrcaFesta.Call("SetConfirmar", args);
  }
  // The call blocks only when it returns an array whose margin verdict is kBlocks; the message is
  // formatted with verdict[1].
  if (verdict.IsArray() && protocol::MarginVerdictOf(verdict[protocol::kMarginVerdict]) == protocol::MarginVerdict::kBlocks) {
    fw::MensErro(fw::Format(msgPadrao.Msg("MARGEM_BLOQ"), {verdict[1].AsString()}), true);
  }
  Enderecos().MergeChangeLog();
  Interlocutores().MergeChangeLog();
}

// Every row of both lists is checked, including rows posted earlier, and at least one address is
// required before anything is saved.
void TfrmCadNovoClie::ConfirmClick() {
  PostLists();
  fw::ClientDataSet& addresses = Enderecos();
  if (!addresses.Active() || addresses.IsEmpty()) fw::MensErro(msgPadrao.Msg("SEM_ENDERECO"), true);
  for (int r = 1; r <= addresses.RecordCount(); ++r) CheckAddress(r);
  for (int r = 1; r <= Interlocutores().RecordCount(); ++r) CheckInterlocutor(r);
  if (params_.savesItself) SaveLists();
  addresses.First();  // the main address is the current one for the screen
  SetModalResult(fw::mrOk);
}

// Closing without confirming: from the button nothing typed here stays.
void TfrmCadNovoClie::sbtCancelClick() {
  // Only a dialog that saves its own lists throws away the row being typed and every unsaved
  // change. Otherwise the lists are left as they are for the caller.
  if (params_.savesItself) {
    for (fw::ClientDataSet* cds : {&Enderecos(), &Interlocutores()}) {
      if (cds->Editing()) cds->Cancel();
      cds->CancelUpdates();
    }
  }
  SetModalResult(fw::mrCancel);
}

// Returns ShowModal's result, which these buttons set to mrOk or mrCancel.
int CadastraNovoCliente(const CadNovoClieParams& params) {
  auto form = fw::CreateForm<TfrmCadNovoClie>(params);
  return form->ShowModal();
}

}  // namespace qev::modules
