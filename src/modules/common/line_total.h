#pragma once

#include "core/decimal.h"

namespace qev::modules {

// An item's line total as the item list shows it: the unit price rounded to
// cents, times the quantity, less the discount, plus the surcharge, rounded.
// One name for the rule so that the shared core routine can replace it.
inline double LineTotal(double price, double quantity, double discount, double surcharge) {
  return RoundDec(RoundDec(price, 2) * quantity - discount + surcharge, 2);
}

}  // namespace qev::modules
