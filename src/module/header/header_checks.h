#pragma once

#include <memory>
#include <string>

namespace qev::fw {
class Control;
class ClientDataSet;
class Query;
class TabSheet;
}  // namespace qev::fw

namespace qev::module {

class TfrmOrcaFesta;

// Validation of the quote header on the form page: every Vd_ routine of the
// header with the exit, change and lookup handlers of its fields.
//   header_checks.cpp     lookup datasets and queries, the common refusal
//   header_branch.cpp     branch
//   header_seller.cpp     validity date, seller, receipt type
//   header_client.cpp     registered client, repeated-quote notice
//   header_event.cpp      event type, fixed-cost rule, service type
//   header_date_hour.cpp  event date and hour, duration, start of service, days
//   header_misc.cpp       product restriction, realised percentage, key filters
// A routine that refuses shows its catalogue text through MensErro, makes the
// field's page active, focuses the field and aborts the running operation.
// The lookups are served by the application server under the names of header_lookup_names.h.
class HeaderChecks {
 public:
  explicit HeaderChecks(TfrmOrcaFesta& screen);
  ~HeaderChecks();

  // ---- Validation routines (mandatory flag: true on post and confirmation) ----
  void Vd_Filial();
  void Vd_DataValidade(bool obrigatorio);
  void Vd_Vendedor(bool obrigatorio);
  void Vd_CdTipoRece(bool obrigatorio);
  void Vd_Cliente(bool obrigatorio);
  void Vd_OrcaRepetido();
  void Vd_TipoEvento(bool obrigatorio);
  void Vd_TpEventoCFixo();
  void Vd_DataHrEvento(bool obrigatorio);
  void Vd_Duracao();
  void Vd_HrIniServ(bool obrigatorio);
  void Vd_NrDiasAltConv();
  void Vd_TipoServico(bool obrigatorio);
  void Vd_Restricao();

  // ---- Field handlers ----
  void medCdFilialExit();
  void medCdFilialChange();
  void btnFilialBeforePesq();
  void btnFilialAfterPesq();
  void dbeDataValidadeExit();
  void depDataChange();
  void dbeVendedorExit();
  void dbeVendedorChange();
  void btnVendBeforePesq();
  void btnVendAfterPesq();
  void dbeCdTipoReceExit();
  void dbeCdTipoReceChange();
  void btnTipoReceBeforePesq();
  void btnTipoReceAfterPesq();
  void dbeClienteExit();
  void dbeTipoEventoExit();
  void dbeTipoEventoChange();
  void btnTipoEvenBeforePesq();
  void btnTipoEvenAfterPesq();
  void depDataExit();
  void medHoraExit();
  void medDuracaoExit();
  void medIniServicoExit();
  void dbeTipoServExit();
  void dbeTipoServChange();
  void BtnPesquisa2BeforePesq();
  void BtnPesquisa2AfterPesq();
  void dbeRealizadoExit();
  void dbeRealizadoKeyPress(char32_t& key);
  void dbeContratantesKeyPress(char32_t& key);
  void edtNrDiasKeyPress(char32_t& key);

  // ---- Screen state of the header ----
  // The repeated-quote notice may be shown again (a new quote, a date or hour change).
  void ClearRepeatWarning() { boOrcaRepetido = false; }
  bool boOrcaRepetido = false;  // the repeated-quote notice was shown

  // ---- Lookup datasets loaded from the server ----
  fw::ClientDataSet& cdsVendedor;
  fw::ClientDataSet& cdsTpReceOrev;
  fw::ClientDataSet& cdsVdCliente;
  fw::ClientDataSet& cdsObsCliente;
  fw::ClientDataSet& cdsOrcaRepete;
  fw::ClientDataSet& cdsVd_TipoEvento;
  fw::ClientDataSet& cdsVd_AntTpEvento;
  fw::ClientDataSet& cdsRestriCliente;

  // ---- Lookup lists from the host's connection ----
  fw::ClientDataSet& qryFilial;
  fw::ClientDataSet& qryTipoEvento;
  fw::ClientDataSet& qryTipoServ;
  // The event type last read by Vd_TipoEvento (its interest percentage).
  fw::Query& qryVd_TipoEvento();

 private:
  // "'<typed>' " followed by the catalogue text of the key.
  std::string Typed(const std::string& typed, const std::string& key) const;
  void ShowFormPage();
  // Puts the quote into edit when it is browsing (lookup choices).
  void EditQuote();
  void CopySeller();
  void Vd_TpRecOrcaFilho();
  // The client-observations notice when a client is chosen.
  void MostraObsCliente(const std::string& client);
  bool ValidHour(const std::string& digits) const;

  TfrmOrcaFesta& f;
  std::unique_ptr<fw::Query> qryVd_TipoEvento_;
};

}  // namespace qev::module
