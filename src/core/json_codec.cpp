/*
 * Converts values, packets and change sets to and from nlohmann::json. ToJson and VariantFromJson
 * handle a free value, and they tag dates, packets and change sets as single-key objects. Inside a
 * packet or change set the field list comes first, and each row is a plain array whose cells are
 * read by their field's type, so a date cell is a bare ISO string. Each decoder checks shape and
 * types as it goes and stops at the first problem by throwing VariantError through Broken, so a
 * caller gets a whole result or none.
 */
#include "core/json_codec.h"

namespace qev {
namespace {

using nlohmann::json;

// Every decoding failure passes through here, so all messages share one prefix and callers catch
// one exception type.
[[noreturn]] void Broken(const std::string& what) { throw VariantError("Malformed value: " + what); }

// A string field holds at most this many characters; flags are a small bit set.
constexpr int64_t kMaxFieldSize = 1 << 20;
constexpr int64_t kMaxFieldFlags = 0xffff;

// An optional whole number from 0 to max (0 when absent).
int64_t WholeNumber(const json& field, const char* key, const std::string& name, int64_t max) {
  auto it = field.find(key);
  // Absent and null both read as 0, matching FieldsToJson, which leaves zero sizes and flags out.
  if (it == field.end() || it->is_null()) return 0;
  if (!it->is_number_integer()) Broken("field '" + name + "' has a " + key + " that is not a whole number");
  // A JSON unsigned above max is swapped for max + 1 before the signed read, so a value near 2^64
  // fails the range check below instead of being read as int64_t; a size of 2000000 also fails,
  // being above 1 << 20 (1048576).
  int64_t value = it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(max) ? max + 1
                                                                                               : it->get<int64_t>();
  if (value < 0 || value > max) Broken("field '" + name + "' has a " + key + " out of range");
  return value;
}

json FieldsToJson(const std::vector<FieldDef>& fields) {
  json out = json::array();
  for (const FieldDef& f : fields) {
    json j = {{"name", f.name}, {"type", FieldTypeName(f.type)}};
    if (f.size) j["size"] = f.size;
    if (f.flags) j["flags"] = f.flags;
    out.push_back(std::move(j));
  }
  return out;
}

std::vector<FieldDef> FieldsFromJson(const json& j) {
  if (!j.is_array()) Broken("packet fields must be an array");
  std::vector<FieldDef> fields;
  fields.reserve(j.size());
  for (const json& f : j) {
    if (!f.is_object() || !f.contains("name") || !f["name"].is_string()) Broken("field without a name");
    FieldDef def;
    def.name = f["name"].get<std::string>();
    // A field without a type is taken as a string; a type name that FieldTypeFromName does not
    // know stops the decode.
    auto type = FieldTypeFromName(f.value("type", std::string("string")));
    if (!type) Broken("field '" + def.name + "' has an unknown type");
    def.type = *type;
    def.size = static_cast<int>(WholeNumber(f, "size", def.name, kMaxFieldSize));
    def.flags = static_cast<unsigned>(WholeNumber(f, "flags", def.name, kMaxFieldFlags));
    fields.push_back(std::move(def));
  }
  return fields;
}

// Row cells are typed by their field, so a date is written as a bare ISO string without the $date
// tag; any other kind goes through ToJson.
json CellToJson(const Variant& v) {
  if (v.kind() == Variant::Kind::DateTime) return v.AsDateTime().ToIso();
  return ToJson(v);
}

Variant CellFromJson(const json& j, const FieldDef& f) {
  // Null is accepted for a field of any type and becomes a null cell.
  if (j.is_null()) return Variant();
  switch (f.type) {
    case FieldType::String:
    case FieldType::Memo:
      if (!j.is_string()) Broken("field '" + f.name + "' expects a string");
      return Variant(j.get<std::string>());
    case FieldType::Float:
      // Float accepts any JSON number, so 3 and 3.5 both load; Integer below takes only whole JSON
      // numbers and rejects 3.5.
      if (!j.is_number()) Broken("field '" + f.name + "' expects a number");
      return Variant(j.get<double>());
    case FieldType::Integer:
      if (!j.is_number_integer()) Broken("field '" + f.name + "' expects an integer");
      return Variant(j.get<int64_t>());
    case FieldType::Boolean:
      if (!j.is_boolean()) Broken("field '" + f.name + "' expects true or false");
      return Variant(j.get<bool>());
    case FieldType::DateTime: {
      if (!j.is_string()) Broken("field '" + f.name + "' expects a date");
      auto d = DateTime::FromIso(j.get<std::string>());
      if (!d) Broken("field '" + f.name + "' has an invalid date '" + j.get<std::string>() + "'");
      return Variant(*d);
    }
  }
  // Reached only for a FieldType not listed above; such a cell loads as null.
  return Variant();
}

json RowToJson(const Row& row) {
  json out = json::array();
  for (const Variant& v : row) out.push_back(CellToJson(v));
  return out;
}

Row RowFromJson(const json& j, const std::vector<FieldDef>& fields) {
  // The row length must equal the field count: with three fields, [1, "a"] fails.
  if (!j.is_array() || j.size() != fields.size()) Broken("a row must have one value per field");
  Row row;
  row.reserve(fields.size());
  for (size_t i = 0; i < fields.size(); ++i) row.push_back(CellFromJson(j[i], fields[i]));
  return row;
}

std::vector<Row> RowsFromJson(const json& j, const std::vector<FieldDef>& fields) {
  if (!j.is_array()) Broken("rows must be an array");
  std::vector<Row> rows;
  rows.reserve(j.size());
  for (const json& r : j) rows.push_back(RowFromJson(r, fields));
  return rows;
}

}  // namespace

json ToJson(const Variant& v) {
  switch (v.kind()) {
    case Variant::Kind::Null: return nullptr;
    case Variant::Kind::Boolean: return v.AsBoolean();
    case Variant::Kind::Integer: return v.AsInteger();
    case Variant::Kind::Double: return v.AsFloat();
    case Variant::Kind::String: return v.AsString();
    // A free value has no field to give its type, so dates get the $date wrapper here; packets and
    // change sets recurse through their own encoders.
    case Variant::Kind::DateTime: return json{{"$date", v.AsDateTime().ToIso()}};
    case Variant::Kind::Array: {
      json out = json::array();
      for (const Variant& e : v.AsArray()) out.push_back(ToJson(e));
      return out;
    }
    case Variant::Kind::Packet: return json{{"$packet", PacketToJson(v.AsPacket())}};
    case Variant::Kind::Changes: return json{{"$changes", ChangesToJson(v.AsChanges())}};
  }
  return nullptr;
}

Variant VariantFromJson(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return Variant();
    case json::value_t::boolean: return Variant(j.get<bool>());
    case json::value_t::number_integer:
    // Unsigned JSON integers are read as int64_t, just like signed ones.
    case json::value_t::number_unsigned: return Variant(j.get<int64_t>());
    case json::value_t::number_float: return Variant(j.get<double>());
    case json::value_t::string: return Variant(j.get<std::string>());
    case json::value_t::array: {
      VariantArray a;
      a.reserve(j.size());
      for (const json& e : j) a.push_back(VariantFromJson(e));
      return Variant(std::move(a));
    }
    case json::value_t::object: {
      // A tagged object has exactly one key, so {} and {"$date": ..., "x": 1} both fail before any
      // tag is checked.
      if (j.size() != 1) Broken("an object must be one of $date, $packet, $changes");
      if (j.contains("$date")) {
        if (!j["$date"].is_string()) Broken("$date must be a string");
        auto d = DateTime::FromIso(j["$date"].get<std::string>());
        if (!d) Broken("invalid date '" + j["$date"].get<std::string>() + "'");
        return Variant(*d);
      }
      if (j.contains("$packet")) return Variant(PacketFromJson(j["$packet"]));
      if (j.contains("$changes")) return Variant(ChangesFromJson(j["$changes"]));
      Broken("an object must be one of $date, $packet, $changes");
    }
    default: Broken("unsupported JSON value");
  }
}

json PacketToJson(const DataPacket& p) {
  json rows = json::array();
  for (const Row& r : p.Rows()) rows.push_back(RowToJson(r));
  return json{{"fields", FieldsToJson(p.Fields())}, {"rows", std::move(rows)}};
}

DataPacket PacketFromJson(const json& j) {
  if (!j.is_object() || !j.contains("fields")) Broken("a packet needs fields");
  // Rows are decoded against the fields just read, so each cell is checked by its own field's
  // type; without a rows key the packet has no rows.
  DataPacket p(FieldsFromJson(j["fields"]));
  if (j.contains("rows")) p.Rows() = RowsFromJson(j["rows"], p.Fields());
  return p;
}

json ChangesToJson(const ChangeSet& c) {
  json inserted = json::array();
  for (const Row& r : c.Inserted()) inserted.push_back(RowToJson(r));
  json modified = json::array();
  for (const auto& m : c.Modified()) {
    modified.push_back(json{{"original", RowToJson(m.original)}, {"current", RowToJson(m.current)}});
  }
  json deleted = json::array();
  for (const Row& r : c.Deleted()) deleted.push_back(RowToJson(r));
  return json{{"fields", FieldsToJson(c.Fields())},
              {"inserted", std::move(inserted)},
              {"modified", std::move(modified)},
              {"deleted", std::move(deleted)}};
}

ChangeSet ChangesFromJson(const json& j) {
  if (!j.is_object() || !j.contains("fields")) Broken("a change set needs fields");
  ChangeSet c(FieldsFromJson(j["fields"]));
  // Each list is optional and is read against the set's own fields; a missing list stays empty.
  if (j.contains("inserted")) c.Inserted() = RowsFromJson(j["inserted"], c.Fields());
  if (j.contains("deleted")) c.Deleted() = RowsFromJson(j["deleted"], c.Fields());
  if (j.contains("modified")) {
    if (!j["modified"].is_array()) Broken("modified must be an array");
    for (const json& m : j["modified"]) {
      if (!m.is_object() || !m.contains("original") || !m.contains("current")) {
        Broken("a modification needs original and current");
      }
      // Both the original and the current row must match the field count.
      c.Modified().push_back({RowFromJson(m["original"], c.Fields()), RowFromJson(m["current"], c.Fields())});
    }
  }
  return c;
}

std::string PacketToText(const DataPacket& p) { return PacketToJson(p).dump(); }

DataPacket PacketFromText(const std::string& text) {
  // With exceptions off, bad syntax yields a discarded value, which becomes a VariantError like
  // every other decode failure.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) Broken("packet text is not JSON");
  return PacketFromJson(j);
}

}  // namespace qev
