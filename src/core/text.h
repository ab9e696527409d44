#pragma once

#include <string>

namespace qev {

// The text without blanks (spaces, tabs, line breaks) at either end.
std::string Trim(const std::string& text);

// The text in lower case for comparing names: ASCII and the accented Latin-1
// capitals of UTF-8 text ("ÁGUA" and "água" fold alike).
std::string FoldCase(const std::string& text);

}  // namespace qev
