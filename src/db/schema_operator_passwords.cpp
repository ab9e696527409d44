/*
 * Drops the short password column from OPERADOR by running one ALTER TABLE statement.
 */
#include "db/schema_operator_passwords.h"

namespace qev::db {

namespace {

constexpr const char* kDropShortPassword = "ALTER TABLE OPERADOR DROP COLUMN CDSENHOPER";

}  // namespace

void DropShortPasswordColumn(Database& db) { db.ExecuteScript(kDropShortPassword); }

}  // namespace qev::db
