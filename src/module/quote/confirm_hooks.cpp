#include "module/quote/confirmation.h"

namespace qev::module {

// Checks and steps of lists still to come: each passes or does nothing until
// its list is built.
void Confirmation::Vd_NrConvidados(bool) {}
void Confirmation::Vd_PrecoBase(bool) {}
void Confirmation::Vd_PreBaseMO(bool) {}
void Confirmation::Vd_Degustacao() {}
void Confirmation::Vd_VrParcelas(const std::string&) {}
void Confirmation::InsereMaoObra() {}
void Confirmation::InsereProdSalao() {}
void Confirmation::Vd_CustoDepto(const Variant&) {}
void Confirmation::Vd_Limite() {}

}  // namespace qev::module
