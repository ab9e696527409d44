#pragma once

#include <vector>

#include "db/schema_builder.h"

namespace qev::db {

// Tables of each migration, in creation order (parents before children).
std::vector<TableSpec> RegisterTables();     // migration 1: the company's registers
std::vector<TableSpec> SecurityTables();     // migration 2: operators, permissions, quote parameters
std::vector<TableSpec> QuoteTables();        // migration 3: quotes and their detail lists
std::vector<TableSpec> ItemToolTables();     // migration 4: registers behind the item tools

}  // namespace qev::db
