#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/variant.h"
#include "db/database.h"

namespace qev::db {

using ColumnValues = std::vector<std::pair<std::string, Variant>>;

// Inserts one row; column names come from the program (checked to be plain
// identifiers), values are always bound.
void InsertRow(Database& db, const std::string& table, const ColumnValues& values);

}  // namespace qev::db
