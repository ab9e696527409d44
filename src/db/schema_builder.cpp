/*
 * Turns a declarative table description into CREATE TABLE and CREATE INDEX text for SQLite or
 * PostgreSQL. Table and the one-letter helpers create specs, and the TableSpec methods append
 * columns, a key, foreign keys and indexes, each returning the spec so calls can be chained.
 * CreateStatements renders one CREATE TABLE with the primary and foreign keys inline, followed by
 * one statement per index. On SQLite each text, number, integer and timestamp column also gets a
 * CHECK constraint, so values that the PostgreSQL types would reject are refused there too.
 */
#include "db/schema_builder.h"

#include <algorithm>

namespace qev::db {

namespace {

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

bool IsKey(const TableSpec& t, const std::string& col) {
  return std::find(t.key.begin(), t.key.end(), col) != t.key.end();
}

// Declared type, and on SQLite a check that keeps what PostgreSQL would refuse out.
std::string ColumnSql(const ColumnSpec& c, bool sqlite) {
  std::string sql = c.name + " ";
  std::string check;
  switch (c.kind) {
    case ColumnKind::kText:
      sql += "VARCHAR(" + std::to_string(c.size) + ")";
      // SQLite does not enforce the declared VARCHAR length, so the check does.
      if (sqlite) check = "length(" + c.name + ") <= " + std::to_string(c.size);
      break;
    case ColumnKind::kMemo:
      sql += "TEXT";
      break;
    case ColumnKind::kNumber:
      sql += sqlite ? "REAL" : "NUMERIC(18,6)";
      // The typeof test refuses values that did not convert to real; the bound keeps magnitudes
      // within the 12 integer digits that NUMERIC(18,6) holds.
      if (sqlite) check = "typeof(" + c.name + ") = 'real' AND abs(" + c.name + ") < 1000000000000";
      break;
    case ColumnKind::kInteger:
      sql += sqlite ? "INTEGER" : "BIGINT";
      if (sqlite) check = "typeof(" + c.name + ") = 'integer'";
      break;
    case ColumnKind::kTimestamp:
      sql += "TIMESTAMP";
      // SQLite stores these timestamps as text, and the GLOB pattern checks the digit layout
      // "YYYY-MM-DD HH:MM:SS".
      if (sqlite)
        check = c.name + " GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'";
      break;
  }
  if (c.not_null) sql += " NOT NULL";
  if (!c.default_sql.empty()) sql += " DEFAULT " + c.default_sql;
  // A column A of size 5 on SQLite gets "CHECK (A IS NULL OR (length(A) <= 5))".
  if (!check.empty()) sql += " CHECK (" + c.name + " IS NULL OR (" + check + "))";
  return sql;
}

}  // namespace

TableSpec Table(std::string name) {
  TableSpec t;
  t.name = std::move(name);
  return t;
}

namespace {
ColumnSpec Column(std::string name, ColumnKind kind, int size = 0) {
  ColumnSpec c;
  c.name = std::move(name);
  c.kind = kind;
  c.size = size;
  return c;
}
}  // namespace

ColumnSpec S(std::string name, int size) { return Column(std::move(name), ColumnKind::kText, size); }
ColumnSpec F(std::string name) { return Column(std::move(name), ColumnKind::kNumber); }
ColumnSpec D(std::string name) { return Column(std::move(name), ColumnKind::kTimestamp); }
ColumnSpec M(std::string name) { return Column(std::move(name), ColumnKind::kMemo); }
ColumnSpec I(std::string name) { return Column(std::move(name), ColumnKind::kInteger); }

TableSpec& TableSpec::Cols(std::initializer_list<ColumnSpec> cols) {
  columns.insert(columns.end(), cols.begin(), cols.end());
  return *this;
}

TableSpec& TableSpec::Key(std::initializer_list<std::string> cols) {
  // Replaces any key set earlier rather than adding to it.
  key.assign(cols.begin(), cols.end());
  return *this;
}

TableSpec& TableSpec::Ref(std::initializer_list<std::string> cols, std::string table, bool cascade) {
  // Ref uses the same column names on both sides; RefTo names the referenced columns separately.
  foreign_keys.push_back({std::vector<std::string>(cols), std::move(table), std::vector<std::string>(cols), cascade});
  return *this;
}

TableSpec& TableSpec::RefTo(std::initializer_list<std::string> cols, std::string table,
                            std::initializer_list<std::string> ref_cols, bool cascade) {
  foreign_keys.push_back(
      {std::vector<std::string>(cols), std::move(table), std::vector<std::string>(ref_cols), cascade});
  return *this;
}

TableSpec& TableSpec::Index(std::string index_name, std::initializer_list<std::string> cols, bool unique) {
  indexes.push_back({std::move(index_name), std::vector<std::string>(cols), unique});
  return *this;
}

TableSpec& TableSpec::Versioned() {
  // NRVERSAO is appended after the columns added so far, so its position depends on call order.
  ColumnSpec v = I("NRVERSAO");
  v.not_null = true;
  v.default_sql = "1";
  columns.push_back(v);
  return *this;
}

std::vector<std::string> CreateStatements(const TableSpec& t, const std::string& dialect) {
  // Any dialect other than "sqlite" gets the PostgreSQL types and no checks.
  const bool sqlite = dialect == "sqlite";
  std::string sql = "CREATE TABLE " + t.name + " (\n";
  bool first = true;
  // Each column is a copy, so a key column can be made NOT NULL without changing the spec.
  for (ColumnSpec c : t.columns) {
    if (IsKey(t, c.name)) c.not_null = true;
    sql += (first ? "  " : ",\n  ") + ColumnSql(c, sqlite);
    first = false;
  }
  if (!t.key.empty()) sql += ",\n  PRIMARY KEY (" + Joined(t.key) + ")";
  for (const auto& fk : t.foreign_keys) {
    sql += ",\n  FOREIGN KEY (" + Joined(fk.columns) + ") REFERENCES " + fk.table + " (" + Joined(fk.ref_columns) + ")";
    if (fk.cascade) sql += " ON DELETE CASCADE";
  }
  sql += "\n)";
  std::vector<std::string> out{sql};
  for (const auto& ix : t.indexes) {
    // Index names are used as given: Index("IX1", {"A", "B"}, true) on table T gives "CREATE
    // UNIQUE INDEX IX1 ON T (A, B)".
    out.push_back(std::string("CREATE ") + (ix.unique ? "UNIQUE " : "") + "INDEX " + ix.name + " ON " + t.name +
                  " (" + Joined(ix.columns) + ")");
  }
  return out;
}

}  // namespace qev::db
