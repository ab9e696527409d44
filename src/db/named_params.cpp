/*
 * Rewrites a statement's colon-prefixed named parameters into numbered placeholders in one
 * left-to-right scan, copying quoted strings, line and block comments and double-colon casts
 * through unchanged. ToPositional numbers each upper-cased name by its first appearance, so
 * repeated names share one number. ParameterNames runs the same scan and keeps only the name list.
 */
#include "db/named_params.h"

#include <algorithm>
#include <cctype>

namespace qev::db {

namespace {

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Index just past a quoted run that starts at i with the quote character q;
// a doubled quote inside stays part of the run.
size_t SkipQuoted(const std::string& sql, size_t i, char q) {
  // Starts after the opening quote; in 'it''s' the doubled quote is stepped over as a pair, and
  // the run ends just after the closing quote.
  size_t j = i + 1;
  while (j < sql.size()) {
    if (sql[j] == q) {
      if (j + 1 < sql.size() && sql[j + 1] == q) {
        j += 2;
        continue;
      }
      return j + 1;
    }
    ++j;
  }
  // An unterminated quote runs to the end of the text, so the rest of the statement is copied
  // unchanged.
  return j;
}

size_t SkipLineComment(const std::string& sql, size_t i) {
  size_t end = sql.find('\n', i);
  // Stops before the newline, which the next step of the scan copies as an ordinary character.
  return end == std::string::npos ? sql.size() : end;
}

size_t SkipBlockComment(const std::string& sql, size_t i) {
  size_t end = sql.find("*/", i + 2);
  return end == std::string::npos ? sql.size() : end + 2;
}

}  // namespace

PositionalSql ToPositional(const std::string& sql, PlaceholderStyle style) {
  PositionalSql out;
  out.sql.reserve(sql.size() + 8);
  size_t i = 0;
  while (i < sql.size()) {
    const char c = sql[i];
    size_t next = i;
    if (c == '\'' || c == '"') {
      next = SkipQuoted(sql, i, c);
    } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
      next = SkipLineComment(sql, i);
    } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
      next = SkipBlockComment(sql, i);
    } else if (c == ':' && i + 1 < sql.size() && sql[i + 1] == ':') {
      // Both colons are consumed together, so the type name after them is never read as a
      // parameter.
      next = i + 2;  // a cast such as "x::numeric"
    } else if (c == ':' && i + 1 < sql.size() && IsNameStart(sql[i + 1]) &&
               (i == 0 || sql[i - 1] != ':')) {
      size_t j = i + 1;
      while (j < sql.size() && IsNameChar(sql[j])) ++j;
      const std::string name = Upper(sql.substr(i + 1, j - i - 1));
      // The index in names gives the number: ":a + :B + :a" yields names {A, B} and "?1 + ?2 +
      // ?1".
      auto it = std::find(out.names.begin(), out.names.end(), name);
      size_t number = static_cast<size_t>(it - out.names.begin()) + 1;
      if (it == out.names.end()) out.names.push_back(name);
      out.sql += (style == PlaceholderStyle::kDollarNumber ? '$' : '?');
      out.sql += std::to_string(number);
      i = j;
      // The original ":name" text is not copied; the placeholder has already replaced it.
      continue;
    } else {
      next = i + 1;
    }
    out.sql.append(sql, i, next - i);
    i = next;
  }
  return out;
}

std::vector<std::string> ParameterNames(const std::string& sql) {
  return ToPositional(sql, PlaceholderStyle::kQuestionNumber).names;
}

}  // namespace qev::db
