// The general discount; its check passes until it is built here.
#include "module/money/discount.h"

namespace qev::module {

void Discount::Vd_Limite() {}

}  // namespace qev::module
