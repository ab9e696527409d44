/*
 * Builds and runs a single-row INSERT whose placeholders are named after their columns, so each
 * value is bound under its own column name. Table and column names are spliced into the SQL text,
 * which is why each one must pass RequireIdentifier first.
 */
#include "db/row_writer.h"

#include <cctype>

namespace qev::db {

namespace {

void RequireIdentifier(const std::string& name) {
  // Allows letters, digits and underscores only, with no leading digit; an empty name fails.
  bool ok = !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0]));
  for (char c : name) ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
  if (!ok) throw DatabaseError("'" + name + "' is not a plain table or column name");
}

}  // namespace

void InsertRow(Database& db, const std::string& table, const ColumnValues& values) {
  RequireIdentifier(table);
  std::string columns, placeholders;
  Params params;
  params.reserve(values.size());
  for (const auto& [name, value] : values) {
    RequireIdentifier(name);
    if (!columns.empty()) {
      columns += ", ";
      placeholders += ", ";
    }
    columns += name;
    placeholders += ":" + name;
    params.emplace_back(name, value);
  }
  db.Execute("INSERT INTO " + table + " (" + columns + ") VALUES (" + placeholders + ")", params);
}

}  // namespace qev::db
