// The client of the quote: the radio pair, the registered client's number,
// its list, and the lists this subsystem adds to the screen.
#include "framework/controls/btn_pesquisa.h"
#include "framework/controls/check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/net/check_result_serv.h"
#include "framework/routines/control_routines.h"
#include "framework/routines/masks.h"
#include "framework/ui/busy_animation.h"
#include "module/header/client_address.h"
#include "module/header/header_checks.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

struct ListField {
  const char* name;
  int size;
  const char* label;  // empty: hidden in the lists
};

void Define(fw::ClientDataSet& cds, std::initializer_list<ListField> fields) {
  for (const ListField& spec : fields) {
    fw::Field& field = cds.AddField(spec.name, FieldType::String, spec.size);
    field.DisplayLabel = spec.label;
    field.Visible = *spec.label != '\0';
  }
  cds.CreateDataSet();
}

}  // namespace

ClientAddress::ClientAddress(TfrmOrcaFesta& screen)
    : cdsClie(screen.AddDataSet("cdsClie")),
      cdsCliente(screen.AddDataSet("cdsCliente")),
      cdsEndeClie(screen.AddDataSet("cdsEndeClie")),
      cdsEndSalao(screen.AddDataSet("cdsEndSalao")),
      cdsDegustacao(screen.AddDataSet("cdsDegustacao")),
      qryPais(screen.AddDataSet("qryPais")),
      qryEstado(screen.AddDataSet("qryEstado")),
      qryMunicipio(screen.AddDataSet("qryMunicipio")),
      qryBairro(screen.AddDataSet("qryBairro")),
      dtsEndeCliSal(screen.AddDataSource("dtsEndeCliSal", &cdsEndeClie)),
      f(screen) {
  DefineLists();
  ConfigureLookups();
}

void ClientAddress::DefineLists() {
  Define(cdsClie, {{"CDCLIENTE", 21, ""},
                   {"IDTPIJURCLIE", 1, ""},
                   {"NRINSJURCLIE", 20, "Código"},
                   {"NMRAZSOCCLIE", 50, "Razão Social"},
                   {"NMFANTCLIE", 50, "Nome Fantasia"},
                   {"NRTELECLIE", 25, "Telefone(1)"},
                   {"NRTELECLIE1", 25, "Telefone(2)"},
                   {"NRCELULARCLI", 25, "Celular"},
                   {"NRTELRESICLI", 25, "Residencial"},
                   {"DSEMAILCLIE", 50, "e-mail"}});
  // The list shows the tax number with the picture of its kind (CPF or CNPJ).
  cdsClie.FieldByName("NRINSJURCLIE").OnGetText = [](fw::Field& field, std::string& text, bool display) {
    const std::string digits = field.AsString();
    text = display ? fw::FormatMaskText(fw::PictPess(field.DataSet().FieldByName("IDTPIJURCLIE").AsString()), digits)
                   : digits;
  };
  Define(cdsCliente, {{"DSCOMPENDCLI", 200, ""},
                      {"DSPTOREFECLI", 30, ""},
                      {"DSENDECLIE", 50, ""},
                      {"CDPAIS", 4, ""},
                      {"NMPAIS", 30, ""},
                      {"SGESTADO", 2, ""},
                      {"NMESTADO", 30, ""},
                      {"CDMUNICIPIO", 4, ""},
                      {"NMMUNICIPIO", 30, ""},
                      {"CDBAIRRO", 10, ""},
                      {"NMBAIRRO", 50, ""},
                      {"CDCLIENTE", 21, ""},
                      {"IDTPENDECLIE", 1, ""}});
  Define(cdsEndeClie, {{"DSCOMPENDCLI", 200, ""},
                       {"DSENDECLIE", 50, "Endereço"},
                       {"NMBAIRRO", 50, "Bairro"},
                       {"NMMUNICIPIO", 30, "Município"},
                       {"SGESTADO", 2, "Estado"},
                       {"NMPAIS", 30, "País"},
                       {"CDPAIS", 4, ""},
                       {"CDMUNICIPIO", 4, ""},
                       {"CDBAIRRO", 10, ""},
                       {"DSPTOREFECLI", 30, ""},
                       {"NMCONTCLIE", 30, ""},
                       {"NRSEQENDECLIE", 3, ""}});
  Define(cdsEndSalao, {{"CDSALAOEVEN", 3, "Código"},   {"NMSALAOEVEN", 50, "Nome"},  {"CDPAIS", 4, ""},
                       {"SGESTADO", 2, ""},            {"CDMUNICIPIO", 4, ""},       {"DSENDSALAOEV", 50, ""},
                       {"DSCOMPENDSAL", 200, ""},      {"NRCEPSALAOEV", 15, ""},     {"NRRAMASALAEV", 4, ""},
                       {"NRFAXSALAOEV", 25, ""},       {"NMCONTSALAEV", 30, ""},     {"NRTELESALEV1", 25, ""},
                       {"NRRAMASALEV1", 4, ""},        {"CDBAIRRO", 10, ""},         {"NRCELSALAEV1", 25, ""},
                       {"DSPTOREFESAL", 30, ""},       {"DSEMAILSALA1", 50, ""},     {"DSEMAILSALA2", 50, ""},
                       {"NMPAIS", 30, ""},             {"NMMUNICIPIO", 30, ""},      {"NMESTADO", 30, ""},
                       {"NMBAIRRO", 50, ""}});
  Define(cdsDegustacao, {{"CDFILIAL", 4, ""}, {"NRORCAEVENTO", 10, ""}, {"NRSEQORCAEVE", 2, ""}});
  Define(qryPais, {{"CDPAIS", 4, "Código"}, {"NMPAIS", 30, "País"}});
  Define(qryEstado, {{"SGESTADO", 2, "Sigla"}, {"NMESTADO", 30, "Estado"}});
  Define(qryMunicipio, {{"CDMUNICIPIO", 4, "Código"}, {"NMMUNICIPIO", 30, "Município"}});
  Define(qryBairro, {{"CDBAIRRO", 10, "Código"}, {"NMBAIRRO", 50, "Bairro"}});
}

void ClientAddress::ConfigureLookups() {
  auto lookup = [this](const char* name, fw::ClientDataSet& list, const char* key) {
    auto& button = f.Get<fw::BtnPesquisa>(name);
    button.SetDataSet(&list);
    button.KeyField = key;
  };
  lookup("btnCliente", cdsClie, "NRINSJURCLIE");
  lookup("btpPaisNorm", qryPais, "CDPAIS");
  lookup("btpEstado", qryEstado, "SGESTADO");
  lookup("btpMunicipiClie", qryMunicipio, "CDMUNICIPIO");
  lookup("btnBairro", qryBairro, "CDBAIRRO");
  f.Get<fw::BtnPesquisa>("sbtEndeClie").SetDataSource(&dtsEndeCliSal);
}

void ClientAddress::EditQuote() {
  if (!f.QuoteEditing()) f.cdsOrcaFesta.Edit();
}

// The entry of the mode gets the active colour; the other one is emptied.
// The radio buttons are set silently: their clicks are the user's.
void ClientAddress::ClienteJaCad(bool registrado) {
  auto& cliente = f.Get<fw::DBEdit>("dbeCliente");
  auto& novoClie = f.Get<fw::DBEdit>("dbeNovoClie");
  cliente.SetEnabled(registrado);
  f.Get<fw::Control>("btnCliente").SetEnabled(registrado);
  novoClie.SetEnabled(!registrado);
  fw::DBEdit& active = registrado ? cliente : novoClie;
  fw::DBEdit& other = registrado ? novoClie : cliente;
  active.Color = fw::TColor::InfoBk;
  other.Color = fw::TColor::BtnFace;
  other.SetText("", fw::Notify::No);
  if (!registrado) f.Get<fw::Control>("edtCliente").SetText("", fw::Notify::No);
  f.Get<fw::RadioButton>(registrado ? "rbtNovoClie" : "rbtClieJaCad").SetChecked(false, fw::Notify::No);
  f.Get<fw::RadioButton>(registrado ? "rbtClieJaCad" : "rbtNovoClie").SetChecked(true, fw::Notify::No);
}

void ClientAddress::rbtClieJaCadClick() {
  EditQuote();
  fw::SetChildEnabled(f.Get<fw::Control>("grbInterlocutor"), true);
  ClienteJaCad(true);
}

// Interlocutors exist only for registered clients; a new client gets its
// address record at once. The group is disabled after the switch: putting a
// browsing quote into edit shows its stored client mode again first.
void ClientAddress::rbtNovoClieClick() {
  EditQuote();
  ClienteJaCad(false);
  fw::SetChildEnabled(f.Get<fw::Control>("grbInterlocutor"), false);
  fw::ClientDataSet& addresses = f.cdsEndeNovoClie;
  const fw::DataSetState state = addresses.State();
  if (state == fw::DataSetState::Insert || state == fw::DataSetState::Edit) return;
  // Edit starts the first record of an empty list; a list with a record edits
  // it rather than adding an empty one.
  if (f.QuoteEditing()) addresses.Edit();
}

// The bare number is edited; the silent write keeps the name and the
// delivery address that entering the field must not clear.
void ClientAddress::dbeClienteEnter() {
  if (!f.QuoteEditing()) return;
  auto& cliente = f.Get<fw::DBEdit>("dbeCliente");
  std::string digits;
  for (char c : cliente.Text()) {
    if (c != '.' && c != '-' && c != '/') digits += c;
  }
  if (digits != cliente.Text()) cliente.SetText(digits, fw::Notify::No);
}

void ClientAddress::dbeClienteChange() {
  f.Get<fw::Control>("edtCliente").SetText("", fw::Notify::No);
  f.Header().ClearRepeatWarning();
  LimpaEnderecoEntrega();
}

void ClientAddress::btnClienteBeforePesq() {
  fw::BusyAnimation busy;
  Variant result = f.netOrcaFesta.Call("GetClie", {"PE", "", ""});
  fw::CheckResultServ(result, true, 0);
  TfrmOrcaFesta::LoadElement(cdsClie, result);
}

// The chosen client replaces the number typed, and the delivery address of
// the former client goes.
void ClientAddress::btnClienteAfterPesq() {
  EditQuote();
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  f.Get<fw::DBEdit>("dbeCliente").SetText(cdsClie.FieldByName("NRINSJURCLIE").AsString());
  f.Get<fw::Control>("edtCliente").SetText(cdsClie.FieldByName("NMRAZSOCCLIE").AsString(), fw::Notify::No);
  q.FieldByName("CDCLIENTE").SetValue(cdsClie.FieldByName("CDCLIENTE").Value());
  q.FieldByName("NMCLIEORCEVE").Clear();
  ClearAddress();
}

// The screen's hooks.

}  // namespace qev::module
