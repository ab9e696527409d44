#pragma once

#include "db/database.h"

namespace qev::db {

// Migration 7: OPERADOR.CDSENHOPER goes. It held a short unsalted digest of
// the upper-cased password that any reader could test guesses against; every
// password check now verifies the Argon2id hash in DSHASHSENHA on the server.
void DropShortPasswordColumn(Database& db);

}  // namespace qev::db
