#pragma once

#include <functional>
#include <string>
#include <vector>

#include "db/database.h"

namespace qev::db {

// One numbered step of the schema; applied once, in its own transaction.
struct Migration {
  int version;
  std::string description;
  std::function<void(Database&)> apply;
};

// Every migration, in version order; a number may be skipped, never reordered.
const std::vector<Migration>& Migrations();
int LatestSchemaVersion();

// The version recorded in SCHEMAVERSION; 0 for a database without it.
int SchemaVersion(Database& db);

// Brings the database to the latest version; running it again changes nothing.
// Several processes may run it at once. Throws DatabaseError when the
// database is newer than this program.
void Migrate(Database& db);

}  // namespace qev::db
