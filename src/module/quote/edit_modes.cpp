#include "module/quote/edit_modes.h"

namespace qev::module {

void EditModes::sbtIncluirClick() {}
void EditModes::sbtAlterarClick() {}
void EditModes::sbtCancelarClick() {}
void EditModes::cdsOrcaFestaBeforeInsert() {}
void EditModes::cdsOrcaFestaAfterInsert() {}
void EditModes::cdsOrcaFestaAfterCancel() {}
void EditModes::GeraPrxNrOrca() {}

}  // namespace qev::module
