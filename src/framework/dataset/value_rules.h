#pragma once

// Comparison, conversion and text rules for the values of a dataset's fields.

#include <optional>
#include <string>

#include "core/data_packet.h"
#include "core/variant.h"

namespace qev::fw::detail {

// Characters of a UTF-8 text (a string field's size counts characters, not bytes).
size_t Utf8Length(const std::string& text);
// Lower case for ASCII and the accented letters of Latin-1 in UTF-8.
std::string FoldCase(const std::string& text);
bool IsStringType(FieldType type);

// Orders two values of a field of the given type; null sorts first and, in
// string fields, equals the empty string. Values that do not convert compare
// by their text.
int CompareValues(const Variant& a, const Variant& b, FieldType type, bool caseInsensitive = false);
// A value reduced for ordering: text for strings (null is ""), a number for
// the other types (days for dates); a value that does not convert sorts as null.
struct SortKey {
  bool null = true;
  double number = 0;
  std::string text;
};
SortKey MakeSortKey(const Variant& v, FieldType type);
int CompareSortKeys(const SortKey& a, const SortKey& b);

// Locate's match of a stored value against a searched one.
bool LocateMatch(const Variant& stored, const Variant& wanted, FieldType type, bool caseInsensitive, bool partial);

// Converts a value for storage in a field of `type`; nullopt when it does not convert.
std::optional<Variant> Coerce(const Variant& v, FieldType type);
// Parses entry text for a field of `type` (decimal comma, DD/MM/YYYY); nullopt when unparseable.
// An empty or blank text is null for every type but strings.
std::optional<Variant> ParseText(const std::string& text, FieldType type);

// Shortest text of a number with the decimal comma and no grouping ("1234,5").
std::string FloatEditText(double value);
// Formats a date-time by tokens dd, mm, yyyy, yy, hh, nn, ss ("mm" after "hh" is minutes).
std::string FormatDateTime(const std::string& format, DateTime value);

}  // namespace qev::fw::detail
