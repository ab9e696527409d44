#pragma once

#include <string>

#include "framework/messages/messages.h"

namespace qev::fw {

// Catalogue key of a quote situation code: "1" -> "PE" ... "9" -> "AD",
// "0" -> "DI"; empty for any other code.
std::string SituacaoKey(const std::string& code);
// The catalogue text of a situation code; empty for an unknown code or when
// the catalogue has no entry for it.
std::string SituacaoTexto(const Messages& messages, const std::string& code);

}  // namespace qev::fw
