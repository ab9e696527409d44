/*
 * Copies a request text byte by byte into a form fit for one log line, escaping control bytes and
 * cutting at a byte limit with an ellipsis.
 */
#include "server/rpc/log_text.h"

#include <algorithm>
#include <cstdio>

namespace qev::server {

std::string LogSafe(std::string_view text, size_t max_bytes) {
  std::string out;
  out.reserve(std::min(text.size(), max_bytes) + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    // The limit is checked before each byte is added, so an escape can push the output a few bytes
    // past max_bytes before the cut. Text that ends exactly at the limit gets no ellipsis.
    if (out.size() >= max_bytes) {
      // Never end inside a UTF-8 sequence.
      while (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80) out.pop_back();
      if (!out.empty() && (static_cast<unsigned char>(out.back()) & 0xC0) == 0xC0) out.pop_back();
      out += "…";
      break;
    }
    unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\\': out += "\\\\"; break;
      default:
        // Other control bytes and DEL become hex escapes, so 0x01 gives \x01. Bytes from 0x80 up
        // pass unchanged, which keeps UTF-8 text intact.
        if (c < 0x20 || c == 0x7f) {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02x", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

}  // namespace qev::server
