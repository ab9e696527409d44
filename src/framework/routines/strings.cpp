/*
 * Byte-wise string helpers: blank tests and right trimming, digit checks, zero-padding of codes to
 * a width, and positional filling of %-placeholders.
 */
#include "framework/routines/strings.h"

#include <algorithm>

namespace qev::fw {

namespace {

// Only these six ASCII blanks count; no other Unicode space does.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

std::string TrimRight(const std::string& s) {
  size_t end = s.size();
  while (end > 0 && IsBlank(s[end - 1])) --end;
  return s.substr(0, end);
}

// An empty text also gives true, because all_of over no characters holds.
bool EmptyString(const std::string& s) { return std::all_of(s.begin(), s.end(), IsBlank); }

bool IsDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Ajusta(const std::string& s, int n) {
  std::string text = Trim(s);
  if (text.empty() || n <= 0 || !IsDigits(text)) return text;
  const auto width = static_cast<size_t>(n);
  if (text.size() < width) return std::string(width - text.size(), '0') + text;
  size_t zeros = 0;
  while (text.size() - zeros > width && text[zeros] == '0') ++zeros;
  return text.substr(zeros);
}

std::string Format(const std::string& text, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(text.size() + 16);
  size_t next = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A '%' that ends the text is copied as it is.
    if (c != '%' || i + 1 >= text.size()) {
      out.push_back(c);
      continue;
    }
    const char spec = text[i + 1];
    if (spec == '%') {
      out.push_back('%');
      ++i;
    } else if ((spec == 's' || spec == 'd' || spec == 'f' || spec == 'n') && next < args.size()) {
      out += args[next++];
      ++i;
    } else {
      // An unknown specifier or a missing argument copies only the '%', and the next pass copies
      // the specifier character, so "%x" stays "%x".
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace qev::fw
