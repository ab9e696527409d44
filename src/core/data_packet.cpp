/*
 * Implements case-insensitive field lookup, width-checked row appends, and applying a change set
 * to a packet. ChangeSet::ApplyTo picks key columns with KeyColumns and finds each target row with
 * FindRow, which scans the rows linearly and stops at the first whose key values all compare
 * equal. Deletes run first, then modified rows are overwritten in place, then inserted rows are
 * appended through DataPacket::AddRow. So each deleted or modified row costs one pass over the
 * packet.
 */
#include "core/data_packet.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace qev {
namespace {

// ASCII case-insensitive equality. The cast to unsigned char keeps toupper defined for bytes above
// 127. "Name" and "NAME" match; "Name" and "Names" fail on length before any character is
// compared.
bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

int FindField(const std::vector<FieldDef>& fields, const std::string& name) {
  for (size_t i = 0; i < fields.size(); ++i) {
    if (SameName(fields[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

// Returns the columns flagged kFieldKey. When none is flagged, every column becomes a key, so rows
// then match only when all their values are equal.
std::vector<size_t> KeyColumns(const std::vector<FieldDef>& fields) {
  std::vector<size_t> keys;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].flags & kFieldKey) keys.push_back(i);
  }
  if (keys.empty()) {
    for (size_t i = 0; i < fields.size(); ++i) keys.push_back(i);
  }
  return keys;
}

bool Matches(const Row& row, const Row& wanted, const std::vector<size_t>& keys) {
  return std::all_of(keys.begin(), keys.end(), [&](size_t k) { return row[k] == wanted[k]; });
}

std::vector<Row>::iterator FindRow(DataPacket& packet, const Row& wanted, const std::vector<size_t>& keys) {
  auto& rows = packet.Rows();
  auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return Matches(r, wanted, keys); });
  // When no row is equal, this throws after any earlier deletes or modifications of the same
  // ApplyTo call have already changed the packet.
  if (it == rows.end()) throw std::runtime_error("Change set row not found in the packet");
  return it;
}

}  // namespace

std::string FieldTypeName(FieldType type) {
  switch (type) {
    case FieldType::String: return "string";
    case FieldType::Float: return "float";
    case FieldType::Integer: return "integer";
    case FieldType::DateTime: return "datetime";
    case FieldType::Boolean: return "boolean";
    case FieldType::Memo: return "memo";
  }
  // Reached only for a value outside the six listed enumerators.
  return "string";
}

// The match is exact and case-sensitive: "String" or "INTEGER" give nullopt.
std::optional<FieldType> FieldTypeFromName(const std::string& name) {
  static const std::pair<const char*, FieldType> kNames[] = {
      {"string", FieldType::String},     {"float", FieldType::Float},     {"integer", FieldType::Integer},
      {"datetime", FieldType::DateTime}, {"boolean", FieldType::Boolean}, {"memo", FieldType::Memo}};
  for (const auto& [n, t] : kNames) {
    if (name == n) return t;
  }
  return std::nullopt;
}

int DataPacket::FieldIndex(const std::string& name) const { return FindField(fields_, name); }

int DataPacket::RequireField(const std::string& name) const {
  int i = FieldIndex(name);
  if (i < 0) throw std::out_of_range("Field '" + name + "' not found in the data packet");
  return i;
}

void DataPacket::AddRow(Row row) {
  if (row.size() != fields_.size()) {
    throw std::invalid_argument("Row has " + std::to_string(row.size()) + " values for " +
                                std::to_string(fields_.size()) + " fields");
  }
  rows_.push_back(std::move(row));
}

const Variant& DataPacket::Value(size_t row, const std::string& field) const {
  return rows_.at(row)[static_cast<size_t>(RequireField(field))];
}

int ChangeSet::FieldIndex(const std::string& name) const { return FindField(fields_, name); }

void ChangeSet::ApplyTo(DataPacket& packet) const {
  // Only the field count is compared. The key columns come from the change set's own field flags,
  // not from the packet's.
  if (!(packet.Fields().size() == fields_.size())) {
    throw std::invalid_argument("Change set and packet have different fields");
  }
  const auto keys = KeyColumns(fields_);
  // Deletes run before modifications. So if a row is both deleted and modified under the same key,
  // the row is already gone when its modification is searched for.
  for (const Row& row : deleted_) packet.Rows().erase(FindRow(packet, row, keys));
  for (const Modification& m : modified_) *FindRow(packet, m.original, keys) = m.current;
  // Inserted rows go through AddRow, so a row of the wrong width throws only after all deletes and
  // modifications are done.
  for (const Row& row : inserted_) packet.AddRow(row);
}

}  // namespace qev
