#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qev {

// Rounds x to n decimals, half away from zero, on the shortest decimal text of
// x (so 2.675 rounds to 2.68, as it reads, not to the 2.67 its binary holds).
double RoundDec(double x, int n);

// Exact fixed-point decimal with six places, for sums of money and quantities
// that must not drift (0.1 + 0.2 is exactly 0.3 here).
class Decimal {
 public:
  static constexpr int kScale = 6;
  static constexpr int64_t kUnit = 1000000;

  constexpr Decimal() = default;
  // Takes the shortest decimal text of x, rounded half away from zero to six places.
  static Decimal FromDouble(double x);
  // "1.234,56", "1234,56", "1234.56", "-3"; nullopt when not a number.
  static std::optional<Decimal> Parse(const std::string& text);
  static constexpr Decimal FromUnits(int64_t units) { Decimal d; d.units_ = units; return d; }

  constexpr int64_t Units() const { return units_; }
  double ToDouble() const;
  Decimal Rounded(int places) const;  // half away from zero
  std::string ToString() const;       // "1234.5" (dot, no grouping, no trailing zeros)

  Decimal operator+(Decimal o) const { return FromUnits(units_ + o.units_); }
  Decimal operator-(Decimal o) const { return FromUnits(units_ - o.units_); }
  Decimal operator-() const { return FromUnits(-units_); }
  Decimal& operator+=(Decimal o) { units_ += o.units_; return *this; }
  Decimal& operator-=(Decimal o) { units_ -= o.units_; return *this; }
  // Products and quotients are rounded half away from zero to six places.
  Decimal operator*(Decimal o) const;
  Decimal operator/(Decimal o) const;  // throws std::domain_error on division by zero

  friend bool operator==(Decimal a, Decimal b) { return a.units_ == b.units_; }
  friend bool operator!=(Decimal a, Decimal b) { return a.units_ != b.units_; }
  friend bool operator<(Decimal a, Decimal b) { return a.units_ < b.units_; }
  friend bool operator>(Decimal a, Decimal b) { return a.units_ > b.units_; }
  friend bool operator<=(Decimal a, Decimal b) { return a.units_ <= b.units_; }
  friend bool operator>=(Decimal a, Decimal b) { return a.units_ >= b.units_; }

 private:
  int64_t units_ = 0;
};

// Decimal-comma text as the user types it ("1.234,5" or "1234,5"); nullopt when not a number.
std::optional<double> ParseDecimalComma(const std::string& text);
// Display formats "#,##0.00", "#,##0.000", "0.00", "#,##0": Brazilian separators.
std::string FormatFloat(const std::string& format, double value);

}  // namespace qev
