#pragma once

#include <string>

namespace qev::fw {
class ClientDataSet;
class Control;
class DataSource;
}  // namespace qev::fw

namespace qev::module {

class TfrmOrcaFesta;

// The quote's client (registered or new, with the new client's address and
// interlocutor records) and the delivery address with its checks.
//   client_mode.cpp       radio pair, ClienteJaCad, registered client and its list
//   client_new.cpp        new client: records, QEV00105 hand-over, payment reset
//   client_delivery.cpp   address source, EnderecoDoCliente, sbtEndeClie lists,
//                         LimpaEnderecoEntrega, tasting check, Vd_EndSalaoDel
//   client_checks.cpp     Vd_Endereco .. Vd_Bairro, dependent clearing, place lists
// A routine that refuses shows its catalogue text through MensErro, puts its
// page and focus on the field, and aborts the running operation. The source
// last applied and the removal of a hall address are the module globals
// inEndeCliente and boDelSalao.
class ClientAddress {
 public:
  // Adds this subsystem's lists to the screen and configures the lookup buttons.
  explicit ClientAddress(TfrmOrcaFesta& screen);

  // ---- Routines other subsystems call ----
  void ClienteJaCad(bool registrado);
  void EnderecoDoCliente();
  void LimpaEnderecoEntrega();
  void Vd_Endereco(bool obrigatorio);
  void Vd_Pais(bool obrigatorio);
  void Vd_Estado(bool obrigatorio);
  void Vd_Municipio(bool obrigatorio);
  void Vd_Bairro(bool obrigatorio);
  // Before the last hall is deleted from the additional-data page.
  void Vd_EndSalaoDel();
  // Tasting check; mode "DADOS_ADIC" (address source) or "EDIT" (confirmation).
  void existeDegustacao(const std::string& modo);
  // The confirmation's tasting check: a delivery address changed since the
  // quote went into edit is refused while a tasting is scheduled.
  void Vd_Degustacao();

  // ---- Client ----
  void rbtClieJaCadClick();
  void rbtNovoClieClick();
  void dbeClienteEnter();
  void dbeClienteChange();
  void btnClienteBeforePesq();
  void btnClienteAfterPesq();
  void dbeNovoClieEnter();
  void dbeNovoClieChange();
  void dbeNovoClieExit();
  void cdsEndeNovoClieBeforePost();
  void cdsInteclieOrevBeforePost();
  void cdsEndeNovoClieAfterCancel();

  // ---- Delivery address ----
  void cbbEndeClienteClick();
  void sbtEndeClieBeforePesq();
  void sbtEndeClieAfterPesq();
  void dbeEnderecoExit();
  void dbePaisNormExit();
  void dbeEstadoExit();
  void dbeCdMuniClieExit();
  void dbeCdBairClieExit();
  void dbePaisNormChange();
  void dbeEstadoChange();
  void dbeCdMuniClieChange();
  void dbeCdBairClieChange();
  void btpPaisNormBeforePesq();
  void btpPaisNormAfterPesq();
  void btpEstadoBeforePesq();
  void btpEstadoAfterPesq();
  void btpMunicipiClieBeforePesq();
  void btpMunicipiClieAfterPesq();
  void btnBairroBeforePesq();
  void btnBairroAfterPesq();

  // ---- Lists of this subsystem (owned by the screen; DataSet(name) finds them) ----
  fw::ClientDataSet& cdsClie;        // clients of btnCliente
  fw::ClientDataSet& cdsCliente;     // the registered client's main address (SetCliente)
  fw::ClientDataSet& cdsEndeClie;    // every address of the registered client
  fw::ClientDataSet& cdsEndSalao;    // one hall's address (SetEndSalao)
  fw::ClientDataSet& cdsDegustacao;  // tastings scheduled for the quote
  fw::ClientDataSet& qryPais;
  fw::ClientDataSet& qryEstado;
  fw::ClientDataSet& qryMunicipio;
  fw::ClientDataSet& qryBairro;
  fw::DataSource& dtsEndeCliSal;     // list of sbtEndeClie: client addresses or halls

 private:
  struct Address;
  void DefineLists();
  void ConfigureLookups();
  // Writes a delivery address into the quote and the name boxes.
  void PutAddress(const Address& address);
  void FillFromNewClient();
  void FillFromClient();
  void FillFromHall();
  void CopyHall(const std::string& hall);
  void ClearAddress();
  void ShowAddressNames();
  void RefillHallList();
  // The quote into edit when it is browsing.
  void EditQuote();
  // The rule of IDETAPENDENTINF: "L" or empty makes the address mandatory.
  bool AddressRequired() const;
  [[noreturn]] void Refuse(fw::Control& field, const std::string& key);
  void ResetPaymentTerms();
  void OpenNewClientScreen();

  TfrmOrcaFesta& f;
  std::string nomeNovoClie_;  // new-client name when its edit was entered or last left
};

}  // namespace qev::module
