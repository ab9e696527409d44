#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace qev::db {

// Logical column types; each engine gets its own declaration (see docs/database.md).
enum class ColumnKind {
  kText,       // VARCHAR(n)
  kMemo,       // TEXT
  kNumber,     // NUMERIC(18,6) on PostgreSQL, REAL on SQLite
  kInteger,    // BIGINT on PostgreSQL, INTEGER on SQLite
  kTimestamp,  // TIMESTAMP; on SQLite the text "YYYY-MM-DD HH:MM:SS"
};

struct ColumnSpec {
  std::string name;
  ColumnKind kind = ColumnKind::kText;
  int size = 0;
  bool not_null = false;
  std::string default_sql;
};

struct ForeignKeySpec {
  std::vector<std::string> columns;
  std::string table;
  std::vector<std::string> ref_columns;
  bool cascade = false;
};

struct IndexSpec {
  std::string name;
  std::vector<std::string> columns;
  bool unique = false;
};

struct TableSpec {
  std::string name;
  std::vector<ColumnSpec> columns;
  std::vector<std::string> key;
  std::vector<ForeignKeySpec> foreign_keys;
  std::vector<IndexSpec> indexes;

  TableSpec& Cols(std::initializer_list<ColumnSpec> cols);
  TableSpec& Key(std::initializer_list<std::string> cols);
  TableSpec& Ref(std::initializer_list<std::string> cols, std::string table, bool cascade = false);
  TableSpec& RefTo(std::initializer_list<std::string> cols, std::string table,
                   std::initializer_list<std::string> ref_cols, bool cascade = false);
  TableSpec& Index(std::string name, std::initializer_list<std::string> cols, bool unique = false);
  // NRVERSAO: the row version for optimistic concurrency, 1 on insert.
  TableSpec& Versioned();
};

TableSpec Table(std::string name);
ColumnSpec S(std::string name, int size);  // string of size characters
ColumnSpec F(std::string name);            // number (money, quantity, percentage)
ColumnSpec D(std::string name);            // date-time
ColumnSpec M(std::string name);            // memo
ColumnSpec I(std::string name);            // integer

// CREATE TABLE and CREATE INDEX statements for the dialect ("sqlite" or "postgresql").
std::vector<std::string> CreateStatements(const TableSpec& table, const std::string& dialect);

}  // namespace qev::db
