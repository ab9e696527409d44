/*
 * Gives ClientAddress's client and address handlers and checks bodies that do nothing. Every
 * method here returns at once, ignores its one parameter where it has one, and touches neither the
 * form nor its datasets. A caller, such as a field's exit or change event, therefore sees no check
 * refuse and no address cleared, filled or posted by these methods.
 */
#include "module/header/client_address.h"

namespace qev::module {

void ClientAddress::ClienteJaCad(bool /*registrado*/) {}
void ClientAddress::EnderecoDoCliente() {}
void ClientAddress::LimpaEnderecoEntrega() {}
// The obrigatorio flag is ignored, so a required field left empty is not refused here; the same
// holds for Vd_Pais, Vd_Estado, Vd_Municipio and Vd_Bairro.
void ClientAddress::Vd_Endereco(bool /*obrigatorio*/) {}
void ClientAddress::Vd_Pais(bool /*obrigatorio*/) {}
void ClientAddress::Vd_Estado(bool /*obrigatorio*/) {}
void ClientAddress::Vd_Municipio(bool /*obrigatorio*/) {}
void ClientAddress::Vd_Bairro(bool /*obrigatorio*/) {}
void ClientAddress::Vd_EndSalaoDel() {}
void ClientAddress::existeDegustacao(const std::string& /*modo*/) {}
void ClientAddress::rbtClieJaCadClick() {}
void ClientAddress::rbtNovoClieClick() {}
void ClientAddress::dbeClienteEnter() {}
void ClientAddress::dbeClienteChange() {}
void ClientAddress::btnClienteBeforePesq() {}
void ClientAddress::btnClienteAfterPesq() {}
void ClientAddress::dbeNovoClieChange() {}
void ClientAddress::dbeNovoClieExit() {}
void ClientAddress::cdsEndeNovoClieBeforePost() {}
void ClientAddress::cdsInteclieOrevBeforePost() {}
void ClientAddress::cdsEndeNovoClieAfterCancel() {}
void ClientAddress::cbbEndeClienteClick() {}
void ClientAddress::sbtEndeClieBeforePesq() {}
void ClientAddress::sbtEndeClieAfterPesq() {}
void ClientAddress::dbeEnderecoExit() {}
void ClientAddress::dbePaisNormExit() {}
void ClientAddress::dbeEstadoExit() {}
void ClientAddress::dbeCdMuniClieExit() {}
void ClientAddress::dbeCdBairClieExit() {}
void ClientAddress::dbePaisNormChange() {}
void ClientAddress::dbeEstadoChange() {}
void ClientAddress::dbeCdMuniClieChange() {}
void ClientAddress::dbeCdBairClieChange() {}
void ClientAddress::btpPaisNormAfterPesq() {}
void ClientAddress::btpEstadoBeforePesq() {}
void ClientAddress::btpEstadoAfterPesq() {}
void ClientAddress::btpMunicipiClieBeforePesq() {}
void ClientAddress::btpMunicipiClieAfterPesq() {}
void ClientAddress::btnBairroBeforePesq() {}
void ClientAddress::btnBairroAfterPesq() {}

}  // namespace qev::module
