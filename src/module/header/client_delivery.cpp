// The delivery address of the quote: its source (typed, the client's, a
// hall's), the lists of sbtEndeClie, the tasting that freezes it and its
// removal with the last hall.
#include "framework/controls/btn_pesquisa.h"
#include "framework/controls/check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/radio_group.h"
#include "framework/events/abort.h"
#include "framework/events/handler_guard.h"
#include "framework/net/check_result_serv.h"
#include "framework/routines/mens_erro.h"
#include "framework/routines/utf8.h"
#include "framework/ui/busy_animation.h"
#include "framework/ui/pesquisa.h"
#include "module/header/client_address.h"
#include "module/shell/module_globals.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

// Positions of cbbEndeCliente.
constexpr int kOutroEndereco = 0;
constexpr int kEnderecoCliente = 1;
constexpr int kEnderecoSalao = 2;

// Reference points are kept to the quote's 50 characters; a neighbourhood
// name typed without a code to its 30.
constexpr size_t kReferenceWidth = 50;
// Both widths are applied through fw::Utf8Left, in PutAddress and in sbtEndeClieAfterPesq.
constexpr size_t kTypedDistrictWidth = 30;

std::string Text(fw::ClientDataSet& cds, const char* field) {
  // An inactive or empty dataset yields "", so a source with no row gives an all-empty Address
  // that PutAddress stores as nulls.
  return cds.Active() && !cds.IsEmpty() ? cds.FieldByName(field).AsString() : std::string();
}

// Detaches the change handlers of the coded address edits for a scope, so
// that writing the codes does not clear the fields that depend on them.
class QuietAddressCodes {
 public:
  // Each member detaches one edit's OnChange for the object's lifetime, so every code write made
  // inside the scope skips the Focused-guarded dependent clearing.
  explicit QuietAddressCodes(TfrmOrcaFesta& f)
      : country_(f.Get<fw::DBEdit>("dbePaisNorm").OnChange),
        state_(f.Get<fw::DBEdit>("dbeEstado").OnChange),
        city_(f.Get<fw::DBEdit>("dbeCdMuniClie").OnChange),
        district_(f.Get<fw::DBEdit>("dbeCdBairClie").OnChange) {}

 private:
  fw::DetachHandler<fw::NotifyEvent> country_, state_, city_, district_;
};

}  // namespace

// One delivery address as a source gives it.
struct ClientAddress::Address {
  // The member order matches SourceColumns; Read fills both positionally, so reordering one struct
  // without the other would silently swap values.
  std::string street, country, state, city, district, reference, countryName, cityName, districtName, complement;
};

namespace {

// The address columns of a source row, named as that source names them.
struct SourceColumns {
  const char *street, *country, *state, *city, *district, *reference, *countryName, *cityName, *districtName,
      *complement;
};
// A new client's row uses its own names for the street, reference, district name and complement
// columns; the code columns have the same names in all three sources.
constexpr SourceColumns kNewClientColumns{"DSENDECLIORE", "CDPAIS",      "SGESTADO",     "CDMUNICIPIO",
                                          "CDBAIRRO",     "DSPTOREFEORE", "NMPAIS",      "NMMUNICIPIO",
                                          "NMBAIRCLIORE", "DSCOENDCLORE"};
constexpr SourceColumns kClientColumns{"DSENDECLIE",  "CDPAIS", "SGESTADO",    "CDMUNICIPIO", "CDBAIRRO",
                                       "DSPTOREFECLI", "NMPAIS", "NMMUNICIPIO", "NMBAIRRO",    "DSCOMPENDCLI"};
constexpr SourceColumns kHallColumns{"DSENDSALAOEV", "CDPAIS", "SGESTADO",    "CDMUNICIPIO", "CDBAIRRO",
                                     "DSPTOREFESAL", "NMPAIS", "NMMUNICIPIO", "NMBAIRRO",    "DSCOMPENDSAL"};

template <class AddressT>
AddressT Read(fw::ClientDataSet& cds, const SourceColumns& c) {
  return AddressT{Text(cds, c.street),   Text(cds, c.country),     Text(cds, c.state),    Text(cds, c.city),
                  Text(cds, c.district), Text(cds, c.reference),   Text(cds, c.countryName),
                  Text(cds, c.cityName), Text(cds, c.districtName), Text(cds, c.complement)};
}

Variant OrNull(const std::string& text) { return text.empty() ? Variant() : Variant(text); }

}  // namespace

// All ten quote columns are written, with an empty value stored as null and the reference cut to
// 50 characters. NMESTADO and NMBAIENTOREV are not touched. The three name boxes are set silently.
void ClientAddress::PutAddress(const Address& a) {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  const std::pair<const char*, std::string> columns[] = {
      {"DSENDENTOREV", a.street},      {"CDPAIS", a.country},
      {"SGESTADO", a.state},           {"CDMUNICIPIO", a.city},
      {"CDBAIRRO", a.district},        {"DSREFENDOREV", fw::Utf8Left(a.reference, kReferenceWidth)},
      {"NMPAIS", a.countryName},       {"NMMUNICIPIO", a.cityName},
      {"NMBAIRRO", a.districtName},    {"DSCOMPENDORCEVE", a.complement}};
  for (const auto& [column, value] : columns) q.FieldByName(column).SetValue(OrNull(value));
  f.Get<fw::Control>("edtNmPais").SetText(a.countryName, fw::Notify::No);
  f.Get<fw::Control>("edtNmMuniClie").SetText(a.cityName, fw::Notify::No);
  f.Get<fw::Control>("edtNmBairClie").SetText(a.districtName, fw::Notify::No);
}

// "Outro Endereço": the user types the address.
void ClientAddress::ClearAddress() {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  // Besides the columns PutAddress writes, NMESTADO and NMBAIENTOREV are cleared too, so a typed
  // address starts fully empty.
  for (const char* column : {"DSENDENTOREV", "CDPAIS", "SGESTADO", "CDMUNICIPIO", "CDBAIRRO", "DSREFENDOREV",
                             "DSCOMPENDORCEVE", "NMPAIS", "NMESTADO", "NMMUNICIPIO", "NMBAIRRO", "NMBAIENTOREV"}) {
    q.FieldByName(column).Clear();
  }
  for (const char* box : {"edtNmPais", "edtNmMuniClie", "edtNmBairClie"}) {
    f.Get<fw::Control>(box).SetText("", fw::Notify::No);
  }
}

// Used when the quote is only browsed: the boxes mirror the stored names. The district box falls
// back to NMBAIENTOREV when NMBAIRRO is empty, as for an address whose neighbourhood name was
// typed without a code.
void ClientAddress::ShowAddressNames() {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  const std::string district = Text(q, "NMBAIRRO");
  f.Get<fw::Control>("edtNmPais").SetText(Text(q, "NMPAIS"), fw::Notify::No);
  f.Get<fw::Control>("edtNmMuniClie").SetText(Text(q, "NMMUNICIPIO"), fw::Notify::No);
  f.Get<fw::Control>("edtNmBairClie").SetText(district.empty() ? Text(q, "NMBAIENTOREV") : district, fw::Notify::No);
}

void ClientAddress::cbbEndeClienteClick() {
  // The quote goes into edit before the fill, so EnderecoDoCliente takes its editing path. If the
  // fill throws, the lines below do not run and inEndeCliente keeps the previous source, to which
  // the catch has already reset the combo.
  EditQuote();
  EnderecoDoCliente();
  f.HabilitaCampos();
  const int source = f.Get<fw::ComboBox>("cbbEndeCliente").ItemIndex();
  // The list button serves only the hall source.
  f.Get<fw::Control>("sbtEndeClie").SetEnabled(source == kEnderecoSalao);
  inEndeCliente = source;
}

void ClientAddress::EnderecoDoCliente() {
  // The guard covers the whole method, including the browsing path.
  QuietAddressCodes quiet(f);
  if (!f.QuoteEditing()) {
    ShowAddressNames();
    return;
  }
  auto& combo = f.Get<fw::ComboBox>("cbbEndeCliente");
  try {
    // Any index other than 1 and 2, including no selection, takes the typed-address branch.
    switch (combo.ItemIndex()) {
      case kEnderecoCliente:
        if (f.Get<fw::RadioButton>("rbtNovoClie").Checked()) {
          FillFromNewClient();
        } else {
          FillFromClient();
        }
        break;
      case kEnderecoSalao:
        FillFromHall();
        break;
      default:
        // A tasting check comes before every fill. The clear runs after it, so an address that a
        // tasting check stops is not emptied.
        existeDegustacao("DADOS_ADIC");
        ClearAddress();
        break;
    }
  } catch (...) {
    // A refused change leaves the source that was in use.
    combo.SetItemIndex(inEndeCliente);
    // The rethrow stops the caller, cbbEndeClienteClick, before it records the new source.
    throw;
  }
}

// Pending changes of the new client's records (or one being typed) are kept;
// otherwise they come from the server.
void ClientAddress::FillFromNewClient() {
  fw::ClientDataSet& addresses = f.cdsEndeNovoClie;
  const bool editing = addresses.State() == fw::DataSetState::Insert || addresses.State() == fw::DataSetState::Edit;
  // The server is asked only when the new client's address list has no pending changes and is not
  // in insert or edit. Elements 6 and 7 of the reply hold its addresses and its interlocutors.
  if (!addresses.HasChanges() && !editing) {
    fw::ClientDataSet& q = f.cdsOrcaFesta;
    fw::BusyAnimation busy;
    Variant result = f.netOrcaFesta.Call(
        "GetGeral", {f.medCdFilial.Text(), Text(q, "NRORCAEVENTO"), Text(q, "NRSEQORCAEVE")});
    fw::CheckResultServ(result, true, 0);
    TfrmOrcaFesta::LoadElement(addresses, result[6]);
    TfrmOrcaFesta::LoadElement(f.cdsInteclieOrev, result[7]);
  }
  existeDegustacao("DADOS_ADIC");
  // The address is read from the list's current row.
  PutAddress(Read<Address>(addresses, kNewClientColumns));
}

void ClientAddress::FillFromClient() {
  // The tasting check runs before the server call, so a stopped change costs no client fetch. The
  // block ends the busy animation before the address is written.
  existeDegustacao("DADOS_ADIC");
  {
    fw::BusyAnimation busy;
    Variant result = f.netOrcaFesta.Call("GetCliente", {Text(f.cdsOrcaFesta, "CDCLIENTE")});
    fw::CheckResultServ(result, true, 0);
    TfrmOrcaFesta::LoadElement(cdsCliente, result);
  }
  PutAddress(Read<Address>(cdsCliente, kClientColumns));
}

// The quote's halls (rows with a code) offered as sources, read from the hall
// list itself: its working copy may be filtered on one hall.
void ClientAddress::RefillHallList() {
  fw::ClientDataSet& list = f.cdsPesqSalaoVuz;
  // Controls stay frozen while the list is rebuilt from scratch. It is created on first use and
  // emptied each time.
  fw::DisableControlsGuard frozen(list);
  if (!list.Active()) list.CreateDataSet();
  list.EmptyDataSet();
  if (!f.cdsSalaoEven.Active()) return;
  // The rows come from the hall dataset's packet rather than its cursor. Rows with a null or empty
  // code are skipped, and a missing name column gives null names: three halls, one without a code,
  // give two rows.
  const DataPacket halls = f.cdsSalaoEven.DataPacketValue();
  const int code = halls.FieldIndex("CDSALAOEVEN");
  const int name = halls.FieldIndex("NMSALAOEVEN");
  for (const Row& row : halls.Rows()) {
    if (row[code].IsNull() || row[code].AsString().empty()) continue;
    list.Append();
    list.FieldByName("CDSALAOEVEN").SetValue(row[code]);
    list.FieldByName("NMSALAOEVEN").SetValue(name < 0 ? Variant() : row[name]);
    list.Post();
  }
  // The cursor is put on the first hall, which is the one copied when the list has a single row.
  list.First();
}

void ClientAddress::FillFromHall() {
  f.cdsSalaoEvenAux.SetData(f.cdsSalaoEven.Data());
  RefillHallList();
  fw::ClientDataSet& list = f.cdsPesqSalaoVuz;
  auto& combo = f.Get<fw::ComboBox>("cbbEndeCliente");
  // When the method is not reached by the user's own choice in the combo (the combo lacks focus),
  // an empty list returns quietly and the address stays. Otherwise the combo goes back to the
  // previous source and the error message is shown.
  if (list.IsEmpty()) {
    if (!combo.Focused()) return;
    combo.SetItemIndex(inEndeCliente);
    fw::MensErro(f.Msg("N_Salao_Nao_Cad"), true);
  }
  // A single hall is copied without asking; with several, the search dialog picks one.
  if (list.RecordCount() > 1 &&
      !fw::Pesquisar(list, f.Msg("SALAO"), f.Msg("N_End_Salao"), "CDSALAOEVEN")) {
    return;  // no choice: the address stays
  }
  CopyHall(list.FieldByName("CDSALAOEVEN").AsString());
}

void ClientAddress::CopyHall(const std::string& hall) {
  // The tasting check runs before the hall's address is fetched, as in the other fills.
  existeDegustacao("DADOS_ADIC");
  {
    fw::BusyAnimation busy;
    Variant result = f.netOrcaFesta.Call("GetEndSalao", {hall});
    fw::CheckResultServ(result, true, 0);
    TfrmOrcaFesta::LoadElement(cdsEndSalao, result);
  }
  PutAddress(Read<Address>(cdsEndSalao, kHallColumns));
}

void ClientAddress::sbtEndeClieBeforePesq() {
  auto& button = f.Get<fw::BtnPesquisa>("sbtEndeClie");
  switch (f.Get<fw::ComboBox>("cbbEndeCliente").ItemIndex()) {
    case kEnderecoCliente: {
      // The client's addresses are fetched from the server each time the list opens; the button
      // then searches them by NRSEQENDECLIE.
      dtsEndeCliSal.SetDataSet(&cdsEndeClie);
      button.Title = f.Msg("End_Clie");
      button.EmptyText = f.Msg("N_End_Clie");
      button.KeyField = "NRSEQENDECLIE";
      fw::BusyAnimation busy;
      Variant result = f.netOrcaFesta.Call("GetEndeClie", {Text(f.cdsOrcaFesta, "CDCLIENTE")});
      fw::CheckResultServ(result, true, 0);
      TfrmOrcaFesta::LoadElement(cdsEndeClie, result);
      break;
    }
    case kEnderecoSalao:
      dtsEndeCliSal.SetDataSet(&f.cdsPesqSalaoVuz);
      button.Title = f.Msg("SALAO");
      button.EmptyText = f.Msg("N_End_Salao");
      button.KeyField = "CDSALAOEVEN";
      // The hall list is rebuilt from the quote's halls before it is shown.
      RefillHallList();
      break;
    default:
      // Aborting here stops the search before any list opens.
      fw::Abort();  // a typed address has no list
  }
}

void ClientAddress::sbtEndeClieAfterPesq() {
  EditQuote();
  // The codes are written silently so that dependent fields are kept.
  QuietAddressCodes quiet(f);
  const int source = f.Get<fw::ComboBox>("cbbEndeCliente").ItemIndex();
  if (source == kEnderecoCliente) {
    existeDegustacao("DADOS_ADIC");
    Address a = Read<Address>(cdsEndeClie, kClientColumns);
    PutAddress(a);
    // For a client address, the district name is also kept in NMBAIENTOREV, cut to 30 characters.
    f.cdsOrcaFesta.FieldByName("NMBAIENTOREV").SetValue(OrNull(fw::Utf8Left(a.districtName, kTypedDistrictWidth)));
  } else if (source == kEnderecoSalao) {
    // For a hall, only the chosen code is taken from the list; the address itself is fetched again
    // through CopyHall.
    CopyHall(f.cdsPesqSalaoVuz.FieldByName("CDSALAOEVEN").AsString());
  }
}

// Only while a client is being typed: loading a quote never clears its address.
void ClientAddress::LimpaEnderecoEntrega() {
  // Nothing is cleared when stNrOrcaPai is set.
  if (!f.QuoteEditing() || !f.stNrOrcaPai.empty()) return;
  const fw::Control* active = f.ActiveControl();
  if (active != &f.Get<fw::Control>("dbeCliente") && active != &f.Get<fw::Control>("dbeNovoClie")) return;
  for (const char* edit : {"dbeEndereco", "dbeComplemento", "dbePaisNorm", "dbeEstado", "dbeCdMuniClie",
                           "dbeCdBairClie", "dbePontoRef"}) {
    // The edits are emptied with notification, but their change handlers return because they are
    // not focused; the names and boxes are therefore cleared explicitly below.
    f.Get<fw::Control>(edit).SetText("");
  }
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  for (const char* column : {"NMPAIS", "NMESTADO", "NMMUNICIPIO", "NMBAIRRO", "NMBAIENTOREV"}) {
    q.FieldByName(column).Clear();
  }
  for (const char* box : {"edtNmPais", "edtNmMuniClie", "edtNmBairClie"}) {
    f.Get<fw::Control>(box).SetText("", fw::Notify::No);
  }
}

void ClientAddress::existeDegustacao(const std::string& modo) {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  {
    // The server is asked on every call. Only a non-empty result in mode "DADOS_ADIC" or "EDIT"
    // puts the combo back to the recorded source and shows the tasting message; any other mode
    // only loads cdsDegustacao.
    std::vector<Variant> args = {Text(q, "CDFILIAL"), Text(q, "NRORCAEVENTO"), Text(q, "NRSEQORCAEVE")};
    fw::BusyAnimation busy;
    Variant result = f.netOrcaFesta.Call("getExisteDegustacao", args);
    fw::CheckResultServ(result, true, 0);
    TfrmOrcaFesta::LoadElement(cdsDegustacao, result);
  }
  if (cdsDegustacao.IsEmpty() || (modo != "DADOS_ADIC" && modo != "EDIT")) return;
  f.Get<fw::ComboBox>("cbbEndeCliente").SetItemIndex(inEndeCliente);
  fw::MensErro(f.Msg("EXISTE_DEGUSTACAO"), true);
}

// Deleting the last hall that gives the delivery address removes the address.
void ClientAddress::Vd_EndSalaoDel() {
  auto& combo = f.Get<fw::ComboBox>("cbbEndeCliente");
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  // All five conditions must hold: hall source, exactly one hall, the additional-data page active,
  // and both datasets browsing. With two halls, for example, nothing happens.
  if (combo.ItemIndex() != kEnderecoSalao || f.cdsSalaoEven.RecordCount() != 1 ||
      f.pgcPadrao.ActivePage() != &f.tshDadosAdic || f.cdsSalaoEven.State() != fw::DataSetState::Browse ||
      q.State() != fw::DataSetState::Browse) {
    return;
  }
  // Answering anything but Yes aborts, which cancels the deletion.
  if (f.msgPadrao.ShowMsg("DEL_ENDSALAO", fw::MsgDlgType::Confirmation, fw::mbYesNo) != fw::mrYes) fw::Abort();
  {
    fw::BusyAnimation busy;
    Variant result = f.netOrcaFesta.Call(
        "SetUpdEndCliEnt", {Text(q, "NRORCAEVENTO"), Text(q, "NRSEQORCAEVE"), Text(q, "CDFILIAL")});
    fw::CheckResultServ(result, true, 0);
  }
  // After the server update, the source becomes a typed address, both in the combo and in
  // inEndeCliente, and boDelSalao records that the hall's address was removed.
  combo.SetItemIndex(kOutroEndereco);
  inEndeCliente = kOutroEndereco;
  boDelSalao = true;
}

void ClientAddress::Vd_Degustacao() {
  // Each address edit is paired with the string member it is compared against.
  const std::pair<const char*, const std::string*> edits[] = {
      {"dbeEndereco", &stDBEDESCENDERECO}, {"dbeComplemento", &stDBECOMPLEMENTO}, {"dbePaisNorm", &stDBECDPAIS},
      {"dbeEstado", &stDBESGESTADO},       {"dbeCdMuniClie", &stDBEMUNICIPIO},     {"dbeCdBairClie", &stDBEBAIRRO},
      {"dbePontoRef", &stDBEPTOREFE}};
  for (const auto& [name, snapshot] : edits) {
    // The first edit whose text differs from its stored value triggers the tasting check in "EDIT"
    // mode; when all are equal, nothing is checked.
    if (f.Get<fw::Control>(name).Text() != *snapshot) {
      existeDegustacao("EDIT");
      return;
    }
  }
}

}  // namespace qev::module
