#pragma once

#include <vector>

#include "db/schema_builder.h"

namespace qev::db {

// Migration 10: open sessions, shared by every server on the database.
std::vector<TableSpec> SessionTables();

}  // namespace qev::db
