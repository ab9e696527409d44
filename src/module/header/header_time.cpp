/*
 * Text helpers of the quote header: a four-digit HHMM hour normalised or turned into fractional
 * hours, a key filter that keeps digits, and a tax number reduced to bare digits with a person or
 * company type. Ajusta_Hora and StTimeToReal both cut the text with Part, hours at position 0 and
 * minutes at 2. No state is kept between calls.
 */
#include "module/header/header_time.h"

#include <cctype>

#include "core/decimal.h"
#include "framework/controls/keys.h"
#include "framework/messages/messages.h"
#include "framework/routines/mens_erro.h"
#include "framework/routines/strings.h"

namespace qev::module {

namespace {

// Gives at most two characters: substr clamps near the end, and a start past the end gives empty.
// "9" gives hours "9" and minutes "".
std::string Part(const std::string& text, size_t from) {
  return from < text.size() ? text.substr(from, 2) : std::string();
}

bool AllDigits(const std::string& text) {
  // An empty text is not digits, but StTimeToReal has already replaced empty pieces with "0".
  if (text.empty()) return false;
  for (unsigned char c : text) {
    if (!std::isdigit(c)) return false;
  }
  return true;
}

}  // namespace

std::string Ajusta_Hora(const std::string& text) {
  if (text.empty()) return text;
  std::string hours = fw::Ajusta(Part(text, 0), 2);
  std::string minutes = fw::Ajusta(Part(text, 2), 2);
  if (hours.empty()) hours = "00";
  if (minutes.empty()) minutes = "00";
  return hours + minutes;
}

double StTimeToReal(const std::string& text) {
  std::string hours = fw::Trim(Part(text, 0));
  std::string minutes = fw::Ajusta(fw::Trim(Part(text, 2)), 2);
  if (hours.empty()) hours = "0";
  if (minutes.empty()) minutes = "0";
  if (!AllDigits(hours) || !AllDigits(minutes)) {
    fw::MensErro(fw::Messages("TfrmOrcaFesta").Msg("ValCons_Inv"), true);
  }
  // "0230" gives 30/60 + 2 = 2.5; "0020" gives 0.33333333 after rounding to 8 decimals.
  return RoundDec(std::stod(minutes) / 60 + std::stod(hours), 8);
}

void Numeros(char32_t& key) {
  // Backspace passes; every other key outside '0' to '9' becomes 0 and is dropped.
  if (key != fw::VK_BACK && (key < U'0' || key > U'9')) key = 0;
}

std::string Ajusta_Inscricao(std::string& number) {
  std::string digits;
  // Letters, spaces and mask punctuation are all dropped here.
  for (unsigned char c : number) {
    if (std::isdigit(c)) digits += static_cast<char>(c);
  }
  std::string kind;
  // For example, "123" becomes "00000000123" of type "F". Fifteen or more digits, or none, keep
  // their digits with an empty type.
  if (!digits.empty() && digits.size() <= 11) {
    kind = "F";
    digits.insert(0, 11 - digits.size(), '0');
  } else if (digits.size() >= 12 && digits.size() <= 14) {
    kind = "J";
    digits.insert(0, 14 - digits.size(), '0');
  }
  number = digits;
  return kind;
}

}  // namespace qev::module
