/*
 * Computes and checks CPF and CNPJ check digits. Each of the two digits comes from a mod-11
 * weighted sum, and the second sum covers the base plus the first check digit. Validation
 * recomputes both digits from the base and compares the result with the input.
 */
#include "db/tax_numbers.h"

#include <stdexcept>

namespace qev::db {

namespace {

char CheckDigit(const std::string& digits, const int* weights) {
  int sum = 0;
  for (size_t i = 0; i < digits.size(); ++i) sum += (digits[i] - '0') * weights[i];
  const int r = sum % 11;
  // Remainders 0 and 1 give digit 0, and any other r gives 11 − r: a sum of 100 leaves 1 and gives
  // '0', a sum of 105 leaves 6 and gives '5'.
  return static_cast<char>('0' + (r < 2 ? 0 : 11 - r));
}

void RequireDigits(const std::string& s, size_t n) {
  if (s.size() != n || s.find_first_not_of("0123456789") != std::string::npos)
    throw std::invalid_argument("expected " + std::to_string(n) + " digits, got '" + s + "'");
}

}  // namespace

std::string CpfFromBase(const std::string& base) {
  RequireDigits(base, 9);
  static const int w1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
  static const int w2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
  std::string out = base + CheckDigit(base, w1);
  return out + CheckDigit(out, w2);
}

std::string CnpjFromBase(const std::string& base) {
  RequireDigits(base, 12);
  static const int w1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  static const int w2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  std::string out = base + CheckDigit(base, w1);
  return out + CheckDigit(out, w2);
}

bool IsValidTaxNumber(const std::string& d) {
  // Any non-digit, separators included, fails, and an empty string fails on length.
  if (d.find_first_not_of("0123456789") != std::string::npos) return false;
  if (d.size() == 11) return CpfFromBase(d.substr(0, 9)) == d;
  if (d.size() == 14) return CnpjFromBase(d.substr(0, 12)) == d;
  return false;
}

}  // namespace qev::db
