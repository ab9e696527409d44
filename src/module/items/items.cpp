// The item list's answers to the rest of the screen. Each passes or does
// nothing until the item list is built here.
#include "module/items/items.h"

namespace qev::module {

void Items::Cabecalho_Itens() {}
void Items::cdsItemOrcaAfterScroll() {}
void Items::Vd_NrConvidados(bool) {}
void Items::Vd_PrecoBase(bool) {}
void Items::Vd_CustoDepto(const Variant&) {}

}  // namespace qev::module
