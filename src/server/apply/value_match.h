#pragma once

#include "core/variant.h"

namespace qev::server {

// True when a value read from the database is the value a client loaded.
// Tolerates what a round trip through the database and the wire changes:
// integer against double, a date against its ISO text, trailing blanks of a
// fixed-width column, and null against the empty string.
bool SameStoredValue(const Variant& stored, const Variant& loaded);

}  // namespace qev::server
