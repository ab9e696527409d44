#pragma once

#include <vector>

#include "db/schema_builder.h"

namespace qev::db {

// Migration 8: the history of a quote's situation moves (processing).
std::vector<TableSpec> QuoteHistoryTables();

}  // namespace qev::db
