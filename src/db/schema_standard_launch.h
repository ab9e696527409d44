#pragma once

#include <vector>

#include "db/schema_builder.h"

namespace qev::db {

// Migration 5: which standard quote a quote's launch was imported from.
std::vector<TableSpec> StandardLaunchTables();

}  // namespace qev::db
