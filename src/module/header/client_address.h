#pragma once

#include <string>

namespace qev::module {

class TfrmOrcaFesta;

// The quote's client (registered or new, with the new client's address and
// interlocutor records) and the delivery address with its checks.
//   client_mode.cpp       radio pair, ClienteJaCad, registered client, lookups
//   client_new.cpp        new client: records, QEV00105 hand-over, payment reset
//   client_delivery.cpp   address source, EnderecoDoCliente, sbtEndeClie lists
//   client_checks.cpp     Vd_Endereco .. Vd_Bairro, dependent clearing, lookups
//   client_hall.cpp       Vd_EndSalaoDel, existeDegustacao
// A routine that refuses shows its catalogue text through MensErro, puts its
// page and focus on the field, and aborts the running operation. The source
// last applied and the removal of a hall address are the module globals
// inEndeCliente and boDelSalao.
class ClientAddress {
 public:
  explicit ClientAddress(TfrmOrcaFesta& screen) : f(screen) {}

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

  // ---- Client ----
  void rbtClieJaCadClick();
  void rbtNovoClieClick();
  void dbeClienteEnter();
  void dbeClienteChange();
  void btnClienteBeforePesq();
  void btnClienteAfterPesq();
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
  void btpPaisNormAfterPesq();
  void btpEstadoBeforePesq();
  void btpEstadoAfterPesq();
  void btpMunicipiClieBeforePesq();
  void btpMunicipiClieAfterPesq();
  void btnBairroBeforePesq();
  void btnBairroAfterPesq();

 private:
  TfrmOrcaFesta& f;
};

}  // namespace qev::module
