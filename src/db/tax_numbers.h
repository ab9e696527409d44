#pragma once

#include <string>

namespace qev::db {

// Brazilian tax numbers with their check digits, as bare digits.
// base: the first 9 digits of a CPF (person) or the first 12 of a CNPJ (company).
std::string CpfFromBase(const std::string& base);
std::string CnpjFromBase(const std::string& base);
// True when the digits carry correct check digits (11 for a CPF, 14 for a CNPJ).
bool IsValidTaxNumber(const std::string& digits);

}  // namespace qev::db
