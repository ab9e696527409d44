#pragma once

#include <string>

namespace qev::module {

class TfrmOrcaFesta;

// Validation of the quote header on the form page: every Vd_ routine of the
// header with the exit, change and lookup handlers of its fields.
//   header_branch.cpp      Vd_Filial, branch lookup
//   header_seller.cpp      validity date, seller, receipt type
//   header_client.cpp      Vd_Cliente, Vd_OrcaRepetido
//   header_event.cpp       event type, fixed-cost rule, service type
//   header_date_hour.cpp   event date and hour, duration, start of service, days
//   header_misc.cpp        restriction, realised percentage, key filters
// A routine that refuses shows its catalogue text through MensErro, puts the
// field's page and focus back on the field, and aborts the running operation.
class HeaderChecks {
 public:
  explicit HeaderChecks(TfrmOrcaFesta& screen) : f(screen) {}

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
  void dbeRealizadoExit();
  void dbeRealizadoKeyPress(char32_t& key);
  void dbeContratantesKeyPress(char32_t& key);
  void edtNrDiasKeyPress(char32_t& key);

  // ---- Screen state of the header ----
  // The fixed-cost rule asks again for a new quote and after activation.
  void ClearLastFixedCostType() { stVdTpEvento.clear(); }
  // The repeated-quote notice may be shown again.
  void ClearRepeatWarning() { boOrcaRepetido = false; }

  std::string stVdTpEvento;     // event type last accepted by the fixed-cost rule
  bool boOrcaRepetido = false;  // the repeated-quote notice was shown
  bool boSelFilial = true;      // leaving the branch panel runs the filter

 private:
  TfrmOrcaFesta& f;
};

}  // namespace qev::module
