#pragma once

#include <vector>

#include "db/schema_builder.h"

namespace qev::db {

// Migration 9: the stock of a product per branch. A product without a row is
// not controlled; what quotes of the same day take is counted against it.
std::vector<TableSpec> StockTables();

}  // namespace qev::db
