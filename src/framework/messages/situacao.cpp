#include "framework/messages/situacao.h"

#include <array>

namespace qev::fw {

// Maps a single digit to a catalogue key by indexing the table with the digit's value.
std::string SituacaoKey(const std::string& code) {
  static constexpr std::array<const char*, 10> kKeys = {"DI", "PE", "AP", "FC", "EP", "EM", "ET", "EC", "CN", "AD"};
  if (code.size() != 1 || code[0] < '0' || code[0] > '9') return {};
  return kKeys[static_cast<size_t>(code[0] - '0')];
}

std::string SituacaoTexto(const Messages& messages, const std::string& code) {
  const std::string key = SituacaoKey(code);
  // Checking Has first turns a missing entry into an empty text instead of Msg's CatalogueError.
  if (key.empty() || !messages.Has(key)) return {};
  return messages.Msg(key);
}

}  // namespace qev::fw
