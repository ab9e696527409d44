#pragma once

#include <string>
#include <vector>

namespace qev::db {

// How positional parameters are written by an engine.
enum class PlaceholderStyle {
  kQuestionNumber,  // ?1, ?2 (SQLite)
  kDollarNumber,    // $1, $2 (PostgreSQL)
};

// A statement with its ":P_X" parameters turned into numbered placeholders.
// A name used twice gets the same number; names are kept upper case, in the
// order of their first use.
struct PositionalSql {
  std::string sql;
  std::vector<std::string> names;
};

// Rewrites ":NAME" parameters, leaving text inside quotes, comments and "::"
// casts untouched.
PositionalSql ToPositional(const std::string& sql, PlaceholderStyle style);

// The distinct parameter names of a statement, upper case, in order of first use.
std::vector<std::string> ParameterNames(const std::string& sql);

}  // namespace qev::db
