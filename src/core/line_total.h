#pragma once

#include "core/decimal.h"

namespace qev {

// The money of one quote line (item or labour): the unit price rounded to cents,
// times the quantity, less the discount, plus the surcharge, rounded to cents.
// The item grid, the totals per group and option, the footer and the server's
// margins all count a line with this rule, so what is shown is what is summed.
Decimal LineTotal(double price, double quantity, double discount, double surcharge);

// LineTotal as a double, for a dataset field.
double LineTotalValue(double price, double quantity, double discount, double surcharge);

}  // namespace qev
