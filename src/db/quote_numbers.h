#pragma once

#include <string>

#include "db/database.h"

namespace qev::db {

// Takes the next quote number of a branch ("0000000001", ...) from SEQNRORCA.
// Call it inside the transaction that saves the quote: concurrent callers on
// PostgreSQL wait on the branch's row, and a rolled-back save gives the
// number back. The first call for a branch continues after its existing quotes.
std::string NextQuoteNumber(Database& db, const std::string& branch);

}  // namespace qev::db
