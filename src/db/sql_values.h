#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/data_packet.h"
#include "core/date_time.h"
#include "core/variant.h"
#include "db/database.h"

namespace qev::db {

// Stored form of a date-time on both engines: "YYYY-MM-DD HH:MM:SS".
std::string TimestampText(DateTime value);
// Reads a stored date-time ("YYYY-MM-DD", optional time, 'T' or blank, fractions ignored).
std::optional<DateTime> ParseTimestamp(const std::string& text);
// True for exactly "YYYY-MM-DD HH:MM:SS" (how a date-time is stored on SQLite).
bool IsTimestampText(const std::string& text);

// Shortest text that reads back as the same double.
std::string DoubleText(double value);

// The values of a statement's parameters in placeholder order. Throws
// DatabaseError when a name has no value or a value cannot be stored safely
// (text with a NUL or invalid UTF-8, a number that is not finite, an array or
// packet). A zero DateTime ("no date") binds as null.
std::vector<Variant> ResolveParams(const std::vector<std::string>& names, const Params& params);

// Field type and size from a declared column type ("VARCHAR(30)", "NUMERIC(18,6)",
// "TIMESTAMP", ...); nullopt when the declaration says nothing usable.
std::optional<FieldDef> FieldFromDeclaredType(const std::string& name, const std::string& declared);

std::string UpperName(std::string name);

}  // namespace qev::db
