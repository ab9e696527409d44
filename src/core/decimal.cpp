/*
 * Rounds doubles half away from zero in decimal, and provides Decimal, a fixed-point value stored
 * as an integer count of 10^-kScale units, plus parsing and printing with a comma as the decimal
 * mark. Decompose turns a double into exact digits from its shortest round-trip text, and
 * RoundToUnits rounds those digits as text. Values are therefore rounded as they read, not by
 * their binary error. Decimal multiplication and division work in 128-bit integers and round
 * through RoundDiv, which throws std::overflow_error when the magnitude exceeds int64. FormatFloat
 * uses RoundDec and Decimal to print with dots between thousands.
 */
#include "core/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace qev {
namespace {

// Shortest round-trip decimal text of x ("2.675", "1e-07").
std::string ShortestText(double x) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, res.ptr);
}

// Digits and decimal exponent of a finite double: value = digits * 10^exp10.
struct DecimalDigits {
  bool negative = false;
  std::string digits;  // no leading zeros (may be "0")
  int exp10 = 0;
};

// Example: 2.675 reads as "2.675"; the dot stands before three digits, so exp10 is -3 and digits
// is "2675". "1e-07" gives "1" and -7. "0.05" loses its leading zeros, giving "5" and -2.
DecimalDigits Decompose(double x) {
  DecimalDigits r;
  std::string s = ShortestText(x);
  size_t i = 0;
  if (s[i] == '-') {
    r.negative = true;
    ++i;
  }
  int exponent = 0;
  size_t e = s.find_first_of("eE");
  std::string mantissa = s.substr(i, e == std::string::npos ? std::string::npos : e - i);
  if (e != std::string::npos) exponent = std::atoi(s.c_str() + e + 1);
  size_t dot = mantissa.find('.');
  if (dot != std::string::npos) {
    exponent -= static_cast<int>(mantissa.size() - dot - 1);
    mantissa.erase(dot, 1);
  }
  size_t nz = mantissa.find_first_not_of('0');
  r.digits = nz == std::string::npos ? "0" : mantissa.substr(nz);
  r.exp10 = exponent;
  return r;
}

// Rounds digits*10^exp10 to n decimals half away from zero; returns the
// integer count of 10^-n units as text (possibly very long).
std::string RoundToUnits(const DecimalDigits& d, int n) {
  std::string digits = d.digits;
  int shift = d.exp10 + n;  // units = digits * 10^shift
  if (shift >= 0) return digits + std::string(static_cast<size_t>(shift), '0');
  // Dropping more digits than exist leaves less than half a unit, so the result is 0. For example,
  // 1e-07 at n = 2 drops 5 digits from 1.
  size_t drop = static_cast<size_t>(-shift);
  if (drop > digits.size()) return "0";
  std::string kept = digits.substr(0, digits.size() - drop);
  // Only the first dropped digit decides. With "2675" and n = 2, one digit is dropped, "267" is
  // kept, and the 5 raises it to "268".
  char first = digits[digits.size() - drop];
  // When every digit is dropped, rounding starts from "0": 0.5 at n = 0 keeps "0" and the 5 rounds
  // it to "1".
  if (kept.empty()) kept = "0";
  if (first >= '5') {
    int pos = static_cast<int>(kept.size()) - 1;
    while (pos >= 0) {
      if (kept[static_cast<size_t>(pos)] == '9') {
        kept[static_cast<size_t>(pos)] = '0';
        --pos;
      } else {
        ++kept[static_cast<size_t>(pos)];
        break;
      }
    }
    // A carry past the leftmost digit, as "999" to "1000", adds a new leading 1.
    if (pos < 0) kept.insert(kept.begin(), '1');
  }
  return kept;
}

int64_t Pow10(int n) {
  int64_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

int64_t RoundDiv(__int128 num, __int128 den) {
  bool negative = (num < 0) != (den < 0);
  if (num < 0) num = -num;
  if (den < 0) den = -den;
  __int128 q = num / den;
  __int128 r = num % den;
  // A remainder of at least half the divisor raises the magnitude, which is half away from zero
  // once the sign is restored: 7/2 gives 4 and -7/2 gives -4.
  if (r * 2 >= den) ++q;
  if (q > std::numeric_limits<int64_t>::max()) throw std::overflow_error("Decimal overflow");
  return static_cast<int64_t>(negative ? -q : q);
}

}  // namespace

double RoundDec(double x, int n) {
  // NaN, infinities and both zeros are returned unchanged, so -0.0 keeps its sign.
  if (!std::isfinite(x) || x == 0.0) return x;
  DecimalDigits d = Decompose(x);
  std::string units = RoundToUnits(d, n);
  // The units are rebuilt as text with exponent -n, such as "268e-2", so strtod returns the double
  // nearest 2.68.
  std::string text = (d.negative ? "-" : "") + units + "e" + std::to_string(-n);
  return std::strtod(text.c_str(), nullptr);
}

Decimal Decimal::FromDouble(double x) {
  if (!std::isfinite(x)) throw std::domain_error("Decimal: not a finite number");
  if (x == 0.0) return Decimal();
  DecimalDigits d = Decompose(x);
  std::string units = RoundToUnits(d, kScale);
  // More than 18 digits could exceed int64, while any 18-digit count fits.
  if (units.size() > 18) throw std::overflow_error("Decimal overflow");
  int64_t v = std::stoll(units);
  return FromUnits(d.negative ? -v : v);
}

std::optional<Decimal> Decimal::Parse(const std::string& text) {
  auto value = ParseDecimalComma(text);
  if (!value) {
    // Also accept a plain dot-decimal text.
    const char* begin = text.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    // The whole text must be consumed; any trailing character refuses it. This fallback runs only
    // when the comma form refuses the text, e.g. "1e3" gives 1000.
    if (end == begin || *end != '\0') return std::nullopt;
    return FromDouble(v);
  }
  return FromDouble(*value);
}

double Decimal::ToDouble() const {
  // Converts through the decimal text, so strtod returns the double nearest the exact stored
  // value.
  return std::strtod(ToString().c_str(), nullptr);
}

Decimal Decimal::Rounded(int places) const {
  if (places >= kScale) return *this;
  // The units are rounded to a multiple of the step. The scale stays the same, and only the units
  // below the kept places become zero.
  int64_t step = Pow10(kScale - places);
  return FromUnits(RoundDiv(units_, step) * step);
}

std::string Decimal::ToString() const {
  int64_t v = units_;
  bool negative = v < 0;
  // Negated as -(v + 1) + 1 in unsigned arithmetic, so the most negative int64 does not overflow.
  uint64_t abs = negative ? static_cast<uint64_t>(-(v + 1)) + 1 : static_cast<uint64_t>(v);
  std::string whole = std::to_string(abs / kUnit);
  std::string frac = std::to_string(abs % kUnit);
  // The fraction is padded to kScale digits, then its trailing zeros are dropped, so whole values
  // print without a dot.
  frac.insert(frac.begin(), static_cast<size_t>(kScale) - frac.size(), '0');
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  return (negative ? "-" : "") + whole + (frac.empty() ? "" : "." + frac);
}

Decimal Decimal::operator*(Decimal o) const {
  // The product of two unit counts carries the scale twice. Dividing by kUnit in 128 bits brings
  // it back to one scale before the int64 check.
  return FromUnits(RoundDiv(static_cast<__int128>(units_) * o.units_, kUnit));
}

Decimal Decimal::operator/(Decimal o) const {
  if (o.units_ == 0) throw std::domain_error("Decimal: division by zero");
  // The dividend is scaled by kUnit first, so the quotient keeps kScale decimals.
  return FromUnits(RoundDiv(static_cast<__int128>(units_) * kUnit, o.units_));
}

std::optional<double> ParseDecimalComma(const std::string& text) {
  std::string s;
  // Only spaces are trimmed. An empty or all-blank text gives nullopt.
  size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return std::nullopt;
  size_t e = text.find_last_not_of(' ');
  std::string t = text.substr(b, e - b + 1);
  bool seenComma = false;
  // Dots before the comma are dropped as grouping, the first comma becomes the decimal point, and
  // a sign is accepted only as the first character: "1.234,56" becomes "1234.56". A second comma,
  // or a dot after the comma, refuses the text.
  for (size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (c >= '0' && c <= '9') {
      s += c;
    } else if (c == '.' && !seenComma) {
      continue;  // thousands separator
    } else if (c == ',' && !seenComma) {
      seenComma = true;
      s += '.';
    } else if ((c == '-' || c == '+') && i == 0) {
      s += c;
    } else {
      return std::nullopt;
    }
  }
  // A lone sign or point, with no digit, is refused.
  if (s.empty() || s == "-" || s == "+" || s == "." || s == "-." || s == "+.") return std::nullopt;
  return std::strtod(s.c_str(), nullptr);
}

std::string FormatFloat(const std::string& format, double value) {
  size_t dot = format.find('.');
  // Decimals are the characters after the format's dot, and grouping is on when a comma comes
  // before that dot: "#,##0.00" gives two decimals with grouping.
  int decimals = dot == std::string::npos ? 0 : static_cast<int>(format.size() - dot - 1);
  bool grouping = format.find(',') != std::string::npos && (dot == std::string::npos || format.find(',') < dot);
  // The value is rounded to the wanted decimals first, so the fraction cut below is already
  // correct.
  Decimal d = Decimal::FromDouble(RoundDec(value, decimals));
  int64_t units = d.Units();
  bool negative = units < 0;
  uint64_t abs = negative ? static_cast<uint64_t>(-(units + 1)) + 1 : static_cast<uint64_t>(units);
  std::string whole = std::to_string(abs / Decimal::kUnit);
  std::string frac = std::to_string(abs % Decimal::kUnit);
  frac.insert(frac.begin(), static_cast<size_t>(Decimal::kScale) - frac.size(), '0');
  frac = frac.substr(0, static_cast<size_t>(decimals));
  if (grouping) {
    // Dots are inserted from the right every three digits: "1234567" becomes "1.234.567". With
    // "#,##0.00", 1234.5 prints "1.234,50".
    for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<size_t>(i), ".");
  }
  bool zero = abs == 0;
  std::string out = (negative && !zero ? "-" : "") + whole;
  if (decimals > 0) out += "," + frac;
  return out;
}

}  // namespace qev
