#include <gtest/gtest.h>

#include "core/line_total.h"

namespace qev {
namespace {

struct LineCase {
  double price, quantity, discount, surcharge;
  double expected;
};

TEST(LineTotalTest, RoundsThePriceToCentsBeforeMultiplyingAndTheLineAfter) {
  const LineCase cases[] = {
      {10.004, 1000, 0, 0, 10000.00},    // the price counts as shown: 10,00
      {10.005, 1000, 0, 0, 10010.00},    // half a cent goes up
      {2.675, 1, 0, 0, 2.68},            // on the decimal text, not the binary
      {33.333, 3, 0, 0, 99.99},
      {13.00, 3, 1.50, 0.25, 37.75},     // discount off, surcharge on
      {95.00, 0.125, 0, 0, 11.88},       // a quantity of three decimals
      {10.00, -5, 0, 0, -50.00},         // a child quote gives quantity back
      {10.005, -1, 0, 0, -10.01},        // half away from zero
      {0, 10, 0, 0, 0},
      {19.90, 7, 4.9665, 0, 134.33},     // an unrounded discount still ends in cents
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(LineTotalValue(c.price, c.quantity, c.discount, c.surcharge), c.expected)
        << c.price << " x " << c.quantity << " - " << c.discount << " + " << c.surcharge;
  }
}

TEST(LineTotalTest, LinesSumWithoutDrift) {
  Decimal sum;
  for (int i = 0; i < 1000; ++i) sum += LineTotal(0.10, 1, 0, 0);
  EXPECT_EQ(sum, Decimal::FromDouble(100.0));
}

}  // namespace
}  // namespace qev
