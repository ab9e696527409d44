/*
 * Implements Variant's conversions, its access to containers and its equality. Scalars sit inline
 * in the std::variant storage, whose alternative index kind() reads as the Kind. Arrays, packets
 * and change sets sit behind shared pointers to const, so copies of a Variant share one
 * unmodifiable container. The As readers convert across kinds the lenient way the screen reads
 * values: null gives a default, text is parsed, numbers become dates as day counts, and a
 * conversion that cannot be made throws VariantError.
 */
#include "core/variant.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/data_packet.h"
#include "core/decimal.h"
#include "core/text.h"

namespace qev {
namespace {

// The message names the value's KindName, e.g. "Cannot read a data packet value as a number".
[[noreturn]] void Impossible(const Variant& v, const char* target) {
  throw VariantError("Cannot read a " + v.KindName() + " value as " + target);
}

// Plain "12.5" or decimal-comma "12,5"; nullopt when not a number.
std::optional<double> ParseNumber(const std::string& text) {
  std::string t = Trim(text);
  // Blank text reads as 0, so an emptied field converts to zero rather than failing.
  if (t.empty()) return 0.0;
  const char* begin = t.c_str();
  char* end = nullptr;
  double v = std::strtod(begin, &end);
  // strtod must consume the whole text; "12,5" stops at the comma and goes on to
  // ParseDecimalComma, which reads it as 12.5.
  if (end != begin && *end == '\0') return v;
  return ParseDecimalComma(t);
}

std::string FloatText(double d) {
  // Whole values below 1e15 print without a fraction (3.0 gives "3"); others get to_chars'
  // shortest round-trip form, so 0.1 gives "0.1" and 1e20 gives "1e+20".
  if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
    return std::to_string(static_cast<int64_t>(d));
  }
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, res.ptr);
}

// Days since 1899-12-30 from 0001-01-01 up to the end of 9999-12-31: a number
// beyond them is no day of the calendar and would overflow the day arithmetic.
constexpr double kFirstDay = -693593.0;
constexpr double kEndOfLastDay = 2958466.0;

DateTime DaysAsDate(double days) {
  // The test is written negated so that NaN, which fails both comparisons, is rejected too.
  if (!(days >= kFirstDay && days < kEndOfLastDay)) throw VariantError("number out of the range of dates");
  return DateTime(days);
}

// Doubles at or beyond 2^63 do not fit an integer.
constexpr double kIntegerLimit = 9223372036854775808.0;

}  // namespace

// The container is moved into a shared const object, so later copies of this Variant copy only the
// pointer.
Variant::Variant(VariantArray v) : value_(std::make_shared<const VariantArray>(std::move(v))) {}
Variant::Variant(DataPacket v) : value_(std::make_shared<const DataPacket>(std::move(v))) {}
Variant::Variant(ChangeSet v) : value_(std::make_shared<const ChangeSet>(std::move(v))) {}

std::string Variant::KindName() const {
  switch (kind()) {
    case Kind::Null: return "null";
    case Kind::Boolean: return "Boolean";
    case Kind::Integer: return "integer";
    case Kind::Double: return "double";
    case Kind::String: return "string";
    case Kind::DateTime: return "date-time";
    case Kind::Array: return "array";
    case Kind::Packet: return "data packet";
    case Kind::Changes: return "change set";
  }
  return "unknown";
}

std::string Variant::AsString() const {
  switch (kind()) {
    case Kind::Null: return {};
    // These spellings are ones that AsBoolean reads back.
    case Kind::Boolean: return std::get<bool>(value_) ? "True" : "False";
    case Kind::Integer: return std::to_string(std::get<int64_t>(value_));
    case Kind::Double: return FloatText(std::get<double>(value_));
    case Kind::String: return std::get<std::string>(value_);
    case Kind::DateTime: return std::get<DateTime>(value_).ToBr();
    default: Impossible(*this, "a string");
  }
}

double Variant::AsFloat() const {
  switch (kind()) {
    case Kind::Null: return 0.0;
    case Kind::Boolean: return std::get<bool>(value_) ? 1.0 : 0.0;
    case Kind::Integer: return static_cast<double>(std::get<int64_t>(value_));
    case Kind::Double: return std::get<double>(value_);
    case Kind::DateTime: return std::get<DateTime>(value_).Days();
    case Kind::String: {
      auto v = ParseNumber(std::get<std::string>(value_));
      if (!v) throw VariantError("'" + std::get<std::string>(value_) + "' is not a valid number");
      return *v;
    }
    default: Impossible(*this, "a number");
  }
}

int64_t Variant::AsInteger() const {
  switch (kind()) {
    case Kind::Null: return 0;
    case Kind::Boolean: return std::get<bool>(value_) ? 1 : 0;
    case Kind::Integer: return std::get<int64_t>(value_);
    case Kind::Double: {
      double d = std::get<double>(value_);
      // The negated test also rejects NaN and infinities along with values at or beyond 2^63;
      // llround then rounds half away from zero, 2.5 to 3 and -2.5 to -3.
      if (!(std::fabs(d) < kIntegerLimit)) throw VariantError("number out of the range of integers");
      return static_cast<int64_t>(std::llround(d));
    }
    case Kind::String: {
      const std::string& s = std::get<std::string>(value_);
      std::string t = Trim(s);
      if (t.empty()) return 0;
      int64_t v = 0;
      // from_chars takes only a whole base-10 integer: "12.5", "12,5", "+5" and values beyond
      // int64_t all fail.
      auto res = std::from_chars(t.data(), t.data() + t.size(), v);
      if (res.ec != std::errc() || res.ptr != t.data() + t.size()) {
        throw VariantError("'" + s + "' is not a valid integer");
      }
      return v;
    }
    default: Impossible(*this, "an integer");
  }
}

DateTime Variant::AsDateTime() const {
  switch (kind()) {
    case Kind::Null: return DateTime();
    case Kind::DateTime: return std::get<DateTime>(value_);
    // Numbers are day counts; DaysAsDate rejects those outside the calendar range.
    case Kind::Integer: return DaysAsDate(static_cast<double>(std::get<int64_t>(value_)));
    case Kind::Double: return DaysAsDate(std::get<double>(value_));
    case Kind::String: {
      const std::string& s = std::get<std::string>(value_);
      if (Trim(s).empty()) return DateTime();
      // ISO is tried before the Brazilian form; blank text has already given the zero date instead
      // of an error.
      if (auto d = DateTime::FromIso(s)) return *d;
      if (auto d = DateTime::FromBr(s)) return *d;
      throw VariantError("'" + s + "' is not a valid date");
    }
    default: Impossible(*this, "a date");
  }
}

bool Variant::AsBoolean() const {
  switch (kind()) {
    case Kind::Null: return false;
    case Kind::Boolean: return std::get<bool>(value_);
    case Kind::Integer: return std::get<int64_t>(value_) != 0;
    case Kind::Double: return std::get<double>(value_) != 0.0;
    case Kind::String: {
      const std::string& s = std::get<std::string>(value_);
      // Matching is exact and case-sensitive: "TRUE" or "sim" throw, and the empty string reads as
      // false.
      if (s == "True" || s == "true" || s == "S" || s == "1" || s == "T") return true;
      if (s == "False" || s == "false" || s == "N" || s == "0" || s.empty() || s == "F") return false;
      throw VariantError("'" + s + "' is not a valid Boolean");
    }
    default: Impossible(*this, "a Boolean");
  }
}

const VariantArray& Variant::AsArray() const {
  if (kind() != Kind::Array) Impossible(*this, "an array");
  // The reference stays valid while any Variant sharing this container lives.
  return *std::get<std::shared_ptr<const VariantArray>>(value_);
}

const DataPacket& Variant::AsPacket() const {
  if (kind() != Kind::Packet) Impossible(*this, "a data packet");
  return *std::get<std::shared_ptr<const DataPacket>>(value_);
}

const ChangeSet& Variant::AsChanges() const {
  if (kind() != Kind::Changes) Impossible(*this, "a change set");
  return *std::get<std::shared_ptr<const ChangeSet>>(value_);
}

const Variant& Variant::operator[](size_t i) const {
  // A static null lets a missing element be returned by reference; callers get it as const, so it
  // stays null.
  static const Variant kNull;
  if (kind() != Kind::Array) return kNull;
  const VariantArray& a = AsArray();
  return i < a.size() ? a[i] : kNull;
}

size_t Variant::Size() const { return kind() == Kind::Array ? AsArray().size() : 0; }

bool Variant::operator==(const Variant& o) const {
  // Kinds must match first, so integer 1 and double 1.0 are unequal.
  if (kind() != o.kind()) return false;
  switch (kind()) {
    // Containers compare by the content they point to, not by pointer, so two separately built
    // equal packets are equal.
    case Kind::Array: return AsArray() == o.AsArray();
    case Kind::Packet: return AsPacket() == o.AsPacket();
    case Kind::Changes: return AsChanges() == o.AsChanges();
    default: return value_ == o.value_;
  }
}

}  // namespace qev
