/*
 * Computes a quote line in exact six-place decimals and gives it out as a double. For example,
 * price 10.005, quantity 3 and discount 1 give unit 10.01, gross 30.03 and a total of 29.03.
 */
#include "core/line_total.h"

namespace qev {

Decimal LineTotal(double price, double quantity, double discount, double surcharge) {
  const Decimal unit = Decimal::FromDouble(price).Rounded(2);
  const Decimal gross = unit * Decimal::FromDouble(quantity);
  return (gross - Decimal::FromDouble(discount) + Decimal::FromDouble(surcharge)).Rounded(2);
}

double LineTotalValue(double price, double quantity, double discount, double surcharge) {
  return LineTotal(price, quantity, discount, surcharge).ToDouble();
}

}  // namespace qev
