#include "module/header/header_checks.h"

namespace qev::module {
void HeaderChecks::Vd_Filial() {}
void HeaderChecks::Vd_DataValidade(bool /*obrigatorio*/) {}
void HeaderChecks::Vd_Vendedor(bool /*obrigatorio*/) {}
void HeaderChecks::Vd_CdTipoRece(bool /*obrigatorio*/) {}
void HeaderChecks::Vd_Cliente(bool /*obrigatorio*/) {}
void HeaderChecks::Vd_OrcaRepetido() {}
void HeaderChecks::Vd_TipoEvento(bool /*obrigatorio*/) {}
void HeaderChecks::Vd_TpEventoCFixo() {}
void HeaderChecks::Vd_DataHrEvento(bool /*obrigatorio*/) {}
void HeaderChecks::Vd_Duracao() {}
void HeaderChecks::Vd_HrIniServ(bool /*obrigatorio*/) {}
void HeaderChecks::Vd_NrDiasAltConv() {}
void HeaderChecks::Vd_TipoServico(bool /*obrigatorio*/) {}
void HeaderChecks::Vd_Restricao() {}
void HeaderChecks::medCdFilialExit() {}
void HeaderChecks::medCdFilialChange() {}
void HeaderChecks::btnFilialAfterPesq() {}
void HeaderChecks::dbeDataValidadeExit() {}
void HeaderChecks::depDataChange() {}
void HeaderChecks::dbeVendedorExit() {}
void HeaderChecks::dbeVendedorChange() {}
void HeaderChecks::btnVendBeforePesq() {}
void HeaderChecks::btnVendAfterPesq() {}
void HeaderChecks::dbeCdTipoReceExit() {}
void HeaderChecks::dbeCdTipoReceChange() {}
void HeaderChecks::btnTipoReceBeforePesq() {}
void HeaderChecks::btnTipoReceAfterPesq() {}
void HeaderChecks::dbeClienteExit() {}
void HeaderChecks::dbeTipoEventoExit() {}
void HeaderChecks::dbeTipoEventoChange() {}
void HeaderChecks::btnTipoEvenBeforePesq() {}
void HeaderChecks::btnTipoEvenAfterPesq() {}
void HeaderChecks::depDataExit() {}
void HeaderChecks::medHoraExit() {}
void HeaderChecks::medDuracaoExit() {}
void HeaderChecks::medIniServicoExit() {}
void HeaderChecks::dbeTipoServExit() {}
void HeaderChecks::dbeTipoServChange() {}
void HeaderChecks::dbeRealizadoExit() {}
void HeaderChecks::dbeRealizadoKeyPress(char32_t& /*key*/) {}
void HeaderChecks::dbeContratantesKeyPress(char32_t& /*key*/) {}
void HeaderChecks::edtNrDiasKeyPress(char32_t& /*key*/) {}

}  // namespace qev::module
