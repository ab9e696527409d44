// The quote totals; nothing is computed until they are built here.
#include "module/money/totals.h"

namespace qev::module {

void Totals::VrTotalMaoObra(const std::string&) {}

}  // namespace qev::module
