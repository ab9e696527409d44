/*
 * UTF-8 is decoded into code points and encoded back, and the length, prefix and case helpers each
 * round-trip through std::u32string. Decoding reads the lead byte for the one- to four-byte forms
 * and then checks each continuation byte. A bad sequence yields U+FFFD for its lead byte alone,
 * and decoding resumes at the next byte. Case mapping covers only ASCII and the Latin-1 letters.
 */
#include "framework/routines/utf8.h"

namespace qev::fw {

std::u32string ToU32(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    char32_t c = lead;
    if (lead >= 0x80) {
      if ((lead >> 5) == 0x6) {
        extra = 1;
        c = lead & 0x1F;
      } else if ((lead >> 4) == 0xE) {
        extra = 2;
        c = lead & 0x0F;
      } else if ((lead >> 3) == 0x1E) {
        extra = 3;
        c = lead & 0x07;
      } else {
        extra = 99;  // a continuation or invalid lead byte
      }
    }
    // The whole sequence must fit inside the text, so a lead byte whose continuations are cut off
    // by the end gives U+FFFD.
    bool ok = extra <= 3 && i + extra < text.size();
    for (size_t k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next >> 6) != 0x2) ok = false;
      c = (c << 6) | (next & 0x3F);
    }
    // Only the lead byte is consumed on failure, so the bytes after it are decoded again on their
    // own; "\xC3A" gives U+FFFD, then 'A'.
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

std::string ToUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return out;
}

std::string ToUtf8(const std::u32string& text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) out += ToUtf8(c);
  return out;
}

size_t Utf8Length(const std::string& text) { return ToU32(text).size(); }

std::string Utf8Left(const std::string& text, size_t n) {
  std::u32string chars = ToU32(text);
  // A text already within n code points is returned byte for byte, so invalid bytes that a round
  // trip would turn into U+FFFD are kept.
  if (chars.size() <= n) return text;
  chars.resize(n);
  return ToUtf8(chars);
}

char32_t UpperChar(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  // Latin-1 à to þ map to À to Þ by subtracting 32. ÷ (0xF7) is skipped, and ÿ (0xFF) falls
  // outside the range.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  return c;
}

char32_t LowerChar(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

std::string UpperCase(const std::string& text) {
  std::u32string chars = ToU32(text);
  for (char32_t& c : chars) c = UpperChar(c);
  return ToUtf8(chars);
}

std::string LowerCase(const std::string& text) {
  std::u32string chars = ToU32(text);
  for (char32_t& c : chars) c = LowerChar(c);
  return ToUtf8(chars);
}

}  // namespace qev::fw
