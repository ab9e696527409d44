#include "framework/messages/framework_messages.h"

namespace qev::fw {

// Loaded on first use; a missing catalogue throws CatalogueError, and the next call retries.
const Messages& MensagensPadroes() {
  static const Messages messages("msgMensagensPadroes");
  return messages;
}

const std::string& FwMsg(const std::string& key) { return MensagensPadroes().Msg(key); }

}  // namespace qev::fw
