#pragma once

#include <string>
#include <vector>

#include "db/database.h"

namespace qev::db {

// An operator of the demo company with the password to log in with.
struct DemoOperator {
  std::string code;
  std::string name;
  std::string password;
};

// The demo company's operators (codes of 12 digits, see docs/database.md).
const std::vector<DemoOperator>& DemoOperators();

// Fills an empty, migrated database with a small catering company: two
// branches, their registers and parameters, operators and about thirty quotes
// with their details. Runs in one transaction. Returns false, changing
// nothing, when the database already has branches.
bool SeedDemo(Database& db);

// Adds `quotes` quotes of `items_per_quote` items each, spread over ten
// branches, for benchmarks. Seeds the demo registers first when the database
// is empty. Commits every few hundred quotes.
void SeedScale(Database& db, int quotes, int items_per_quote);

}  // namespace qev::db
