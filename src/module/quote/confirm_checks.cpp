#include "module/quote/confirmation.h"

namespace qev::module {

void Confirmation::sbtConfirmarClick() {}
void Confirmation::cdsOrcaFestaBeforePost() {}

}  // namespace qev::module
