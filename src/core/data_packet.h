#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/variant.h"

namespace qev {

enum class FieldType { String, Float, Integer, DateTime, Boolean, Memo };

std::string FieldTypeName(FieldType type);
std::optional<FieldType> FieldTypeFromName(const std::string& name);

// Field flags carried in a packet.
enum FieldFlag : unsigned {
  kFieldRequired = 1u << 0,
  kFieldKey = 1u << 1,  // part of the row key used to apply change sets
  kFieldFixed = 1u << 2,  // fixed-width string
};

struct FieldDef {
  std::string name;
  FieldType type = FieldType::String;
  int size = 0;  // characters of a string field; 0 = unbounded
  unsigned flags = 0;

  bool operator==(const FieldDef& o) const {
    return name == o.name && type == o.type && size == o.size && flags == o.flags;
  }
};

using Row = std::vector<Variant>;

// A dataset's whole content: field definitions and rows in field order.
class DataPacket {
 public:
  DataPacket() = default;
  explicit DataPacket(std::vector<FieldDef> fields) : fields_(std::move(fields)) {}

  const std::vector<FieldDef>& Fields() const { return fields_; }
  std::vector<FieldDef>& Fields() { return fields_; }
  const std::vector<Row>& Rows() const { return rows_; }
  std::vector<Row>& Rows() { return rows_; }

  // Index of a field by name (case-insensitive); -1 when absent.
  int FieldIndex(const std::string& name) const;
  // Index of a field; throws std::out_of_range naming the field when absent.
  int RequireField(const std::string& name) const;
  void AddRow(Row row);  // throws std::invalid_argument when the width is wrong
  size_t RowCount() const { return rows_.size(); }
  const Variant& Value(size_t row, const std::string& field) const;

  bool operator==(const DataPacket& o) const { return fields_ == o.fields_ && rows_ == o.rows_; }

 private:
  std::vector<FieldDef> fields_;
  std::vector<Row> rows_;
};

// The pending changes of a dataset: rows inserted (current values), rows
// modified (original and current values) and rows deleted (original values).
class ChangeSet {
 public:
  struct Modification {
    Row original;
    Row current;
    bool operator==(const Modification& o) const { return original == o.original && current == o.current; }
  };

  ChangeSet() = default;
  explicit ChangeSet(std::vector<FieldDef> fields) : fields_(std::move(fields)) {}

  const std::vector<FieldDef>& Fields() const { return fields_; }
  std::vector<FieldDef>& Fields() { return fields_; }
  std::vector<Row>& Inserted() { return inserted_; }
  const std::vector<Row>& Inserted() const { return inserted_; }
  std::vector<Modification>& Modified() { return modified_; }
  const std::vector<Modification>& Modified() const { return modified_; }
  std::vector<Row>& Deleted() { return deleted_; }
  const std::vector<Row>& Deleted() const { return deleted_; }

  int FieldIndex(const std::string& name) const;
  bool IsEmpty() const { return inserted_.empty() && modified_.empty() && deleted_.empty(); }
  size_t ChangeCount() const { return inserted_.size() + modified_.size() + deleted_.size(); }

  // Applies the changes to a packet with the same fields, matching rows by
  // the key fields (or by every original value when no field is a key).
  // Throws std::runtime_error when a modified or deleted row is not found.
  void ApplyTo(DataPacket& packet) const;

  bool operator==(const ChangeSet& o) const {
    return fields_ == o.fields_ && inserted_ == o.inserted_ && modified_ == o.modified_ && deleted_ == o.deleted_;
  }

 private:
  std::vector<FieldDef> fields_;
  std::vector<Row> inserted_;
  std::vector<Modification> modified_;
  std::vector<Row> deleted_;
};

}  // namespace qev
