#pragma once

#include <string>
#include <string_view>

namespace qev::server {

// A text from a request made fit for one log line: control characters and
// backslashes escaped (a newline becomes \n, so no line can be forged) and
// cut to max_bytes.
std::string LogSafe(std::string_view text, size_t max_bytes = 120);

}  // namespace qev::server
