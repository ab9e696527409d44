/*
 * Checks decimal rounding and the Decimal type against binary drift, then reads and writes numbers
 * with a dot between thousands and a comma before decimals. RoundDec is run over a table of
 * parameterised cases, and Decimal sums, products and quotients are compared by their text.
 */
#include <gtest/gtest.h>

#include "core/decimal.h"

namespace qev {
namespace {

// One RoundDec call: the input, the number of decimal places, and the double it must give.
struct RoundCase {
  double value;
  int places;
  double expected;
};

class RoundDecTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundDecTest, RoundsHalfAwayFromZeroOnTheDecimalText) {
  const RoundCase& c = GetParam();
  // The comparison is exact, so the result must be the very double the literal names, not merely a
  // close one.
  EXPECT_EQ(RoundDec(c.value, c.places), c.expected) << c.value << " to " << c.places;
}

// Values such as 2.675 and 1.005 sit just below the half in binary, yet must round up as their
// decimal text says; 0.1 + 0.2 must give 0.3; the last case, 14 + 2.5/60 = 14.041666…, rounds to
// 14.04166667 at eight places.
INSTANTIATE_TEST_SUITE_P(Cases, RoundDecTest,
                         ::testing::Values(RoundCase{2.675, 2, 2.68}, RoundCase{1.005, 2, 1.01},
                                           RoundCase{-1.005, 2, -1.01}, RoundCase{0.125, 2, 0.13},
                                           RoundCase{2.5, 0, 3.0}, RoundCase{-2.5, 0, -3.0},
                                           RoundCase{1.2345, 3, 1.235}, RoundCase{0.1 + 0.2, 2, 0.3},
                                           RoundCase{123456.784999, 2, 123456.78}, RoundCase{9.995, 2, 10.0},
                                           RoundCase{0.0, 2, 0.0}, RoundCase{1e-9, 2, 0.0},
                                           RoundCase{2.5 / 60.0 + 14.0, 8, 14.04166667}));

// Adding 0.1 and 0.2 ten thousand times must give exactly 3000, while the same loop on plain
// doubles does not.
TEST(DecimalTest, SumsOfMoneyDoNotDrift) {
  Decimal sum;
  double drifting = 0.0;
  for (int i = 0; i < 10000; ++i) {
    sum += Decimal::FromDouble(0.1);
    sum += Decimal::FromDouble(0.2);
    drifting += 0.1 + 0.2;
  }
  EXPECT_EQ(sum, Decimal::FromDouble(3000.0));
  // Whole results print without a decimal point or trailing zeros.
  EXPECT_EQ(sum.ToString(), "3000");
  EXPECT_NE(drifting, 3000.0);  // what the exact sum protects against
}

TEST(DecimalTest, ProductsAndQuotientsRoundToSixPlaces) {
  EXPECT_EQ((Decimal::FromDouble(1.1) * Decimal::FromDouble(1.1)).ToString(), "1.21");
  // 10 / 3 stops at six places, giving 3.333333, and 1.1 × 1.1 prints as 1.21 with no trailing
  // zeros.
  EXPECT_EQ((Decimal::FromDouble(10) / Decimal::FromDouble(3)).ToString(), "3.333333");
  EXPECT_EQ((Decimal::FromDouble(2.675)).Rounded(2).ToString(), "2.68");
  EXPECT_EQ((Decimal::FromDouble(-2.675)).Rounded(2).ToString(), "-2.68");
  // Dividing by a default Decimal, which is zero, throws std::domain_error.
  EXPECT_THROW(Decimal::FromDouble(1) / Decimal(), std::domain_error);
}

TEST(DecimalTest, ParsesDecimalCommaText) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // Surrounding blanks are allowed, a dot groups thousands and one comma marks the decimals; two
  // commas, letters, an empty text or a lone minus sign give no value.
  const Case cases[] = {{"1.234,56", 1234.56}, {"1234,5", 1234.5}, {"-3", -3.0},  {" 12 ", 12.0},
                        {"0,001", 0.001},      {"abc", std::nullopt}, {"", std::nullopt},
                        {"1,2,3", std::nullopt}, {"-", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(ParseDecimalComma(c.text), c.value) << c.text;
}

TEST(DecimalTest, FormatsWithBrazilianSeparators) {
  struct Case {
    const char* format;
    double value;
    const char* text;
  };
  // 999.5 with no decimal places rounds up to 1000 and is printed as 1.000; -0.001 rounds to zero
  // and prints with no minus sign.
  const Case cases[] = {{"#,##0.00", 1234.5, "1.234,50"},   {"#,##0.00", 0, "0,00"},
                        {"#,##0.000", 1234567.8915, "1.234.567,892"}, {"#,##0.00", -1234.565, "-1.234,57"},
                        {"0.00", 1234.5, "1234,50"},        {"#,##0", 999.5, "1.000"},
                        {"#,##0.00", -0.001, "0,00"}};
  for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.format, c.value), c.text) << c.format << " " << c.value;
}

}  // namespace
}  // namespace qev
