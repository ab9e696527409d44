#pragma once

#include <string>

#include "framework/messages/messages.h"

namespace qev::fw {

// The framework's own catalogue, msgMensagensPadroes (standard questions such
// as Canc and Excl, and the framework's messages).
const Messages& MensagensPadroes();
// A text of that catalogue.
const std::string& FwMsg(const std::string& key);

}  // namespace qev::fw
