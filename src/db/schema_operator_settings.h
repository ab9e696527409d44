#pragma once

#include <vector>

#include "db/schema_builder.h"

namespace qev::db {

// Migration 6: settings of an operator. IDMODUFILI "S" binds the operator's
// modules to the branch of the login (the screens do not let the branch
// change); "N", the default, and an operator without a row leave it free.
std::vector<TableSpec> OperatorSettingsTables();

}  // namespace qev::db
