#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "core/date_time.h"

namespace qev {

class DataPacket;
class ChangeSet;
class Variant;
using VariantArray = std::vector<Variant>;

// A conversion the value cannot make ("abc" as a number, an array as a date).
class VariantError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every value that crosses a dataset, a packet or the wire.
class Variant {
 public:
  enum class Kind { Null, Boolean, Integer, Double, String, DateTime, Array, Packet, Changes };

  Variant() = default;  // null
  Variant(bool v) : value_(v) {}
  Variant(int v) : value_(int64_t{v}) {}
  Variant(int64_t v) : value_(v) {}
  Variant(double v) : value_(v) {}
  Variant(std::string v) : value_(std::move(v)) {}
  Variant(const char* v) : value_(std::string(v)) {}
  Variant(DateTime v) : value_(v) {}
  Variant(VariantArray v);
  Variant(DataPacket v);
  Variant(ChangeSet v);

  static Variant Null() { return Variant(); }

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool IsNull() const { return kind() == Kind::Null; }
  bool IsArray() const { return kind() == Kind::Array; }
  bool IsPacket() const { return kind() == Kind::Packet; }
  bool IsChanges() const { return kind() == Kind::Changes; }
  bool IsNumber() const { return kind() == Kind::Integer || kind() == Kind::Double; }

  // Conversions as the screen reads values: null gives "", 0, 0, zero date, false.
  std::string AsString() const;
  double AsFloat() const;
  int64_t AsInteger() const;
  DateTime AsDateTime() const;
  bool AsBoolean() const;

  const VariantArray& AsArray() const;
  const DataPacket& AsPacket() const;
  const ChangeSet& AsChanges() const;

  // Array element i; a missing element (or a non-array) reads as null.
  const Variant& operator[](size_t i) const;
  size_t Size() const;  // elements of an array, 0 otherwise

  // Same kind and value; packets and change sets compare by content.
  bool operator==(const Variant& o) const;
  bool operator!=(const Variant& o) const { return !(*this == o); }

  std::string KindName() const;

 private:
  using Storage = std::variant<std::monostate, bool, int64_t, double, std::string, DateTime,
                               std::shared_ptr<const VariantArray>, std::shared_ptr<const DataPacket>,
                               std::shared_ptr<const ChangeSet>>;
  Storage value_;
};

}  // namespace qev
