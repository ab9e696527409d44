#include "module/quote/sibling_modules.h"

namespace qev::module {

void SiblingModules::sbtProcOrcaClick() {}
void SiblingModules::sbtImprimirClick() {}
void SiblingModules::btnListaConvClick() {}
void SiblingModules::btnContratoClick() {}
void SiblingModules::sbtManuProdKitOrcaClick() {}
void SiblingModules::sbtImpClienteClick() {}
void SiblingModules::CadastroCliente(const std::string&, bool) {}
void SiblingModules::ListaProdutos(fw::ClientDataSet&, const std::string&) {}
void SiblingModules::ParamOrcaPadrao() {}

}  // namespace qev::module
