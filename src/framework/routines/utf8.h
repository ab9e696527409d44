#pragma once

#include <string>

namespace qev::fw {

// UTF-8 text as code points and back; an invalid byte reads as U+FFFD.
std::u32string ToU32(const std::string& text);
std::string ToUtf8(const std::u32string& text);
std::string ToUtf8(char32_t c);
// Number of code points.
size_t Utf8Length(const std::string& text);
// The first n code points.
std::string Utf8Left(const std::string& text, size_t n);
// Upper and lower case for ASCII and the Latin-1 letters (à-þ).
char32_t UpperChar(char32_t c);
char32_t LowerChar(char32_t c);
std::string UpperCase(const std::string& text);
std::string LowerCase(const std::string& text);

}  // namespace qev::fw
