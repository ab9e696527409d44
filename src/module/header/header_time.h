#pragma once

#include <string>

namespace qev::module {

// Hours typed as HHMM under the "99:99" mask, normalised to four digits:
// "9" gives "0900", "1 3" gives "0103"; an empty text stays empty.
std::string Ajusta_Hora(const std::string& text);

// HHMM as hours: "0230" gives 2.5. A text that is not a number shows
// ValCons_Inv and aborts.
double StTimeToReal(const std::string& text);

// Key filter of the payment-term edits: only digits and backspace pass.
void Numeros(char32_t& key);

// A tax number as typed ("C" prefix, digits with or without the mask's
// punctuation) reduced to bare digits: up to 11 digits is a person ("F",
// zero-filled to 11), 12 to 14 a company ("J", zero-filled to 14). Anything
// else keeps its digits with no type. Returns the type; number is rewritten.
std::string Ajusta_Inscricao(std::string& number);

}  // namespace qev::module
