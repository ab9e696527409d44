/*
 * Compares a value read back from the database with the one a client loaded, choosing a rule by
 * kind in a fixed order: two blanks match, a null against anything else does not, then dates
 * compare as day counts, numbers within a relative tolerance, strings without trailing spaces, and
 * all else by plain equality.
 */
#include "server/apply/value_match.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qev::server {

namespace {

// Null, the empty string and a string of only spaces all count as blank; other kinds, even a
// numeric zero, do not.
bool IsBlankText(const Variant& v) {
  if (v.IsNull()) return true;
  if (v.kind() != Variant::Kind::String) return false;
  const std::string& s = v.AsString();
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::optional<double> AsNumber(const Variant& v) {
  if (v.IsNumber()) return v.AsFloat();
  if (v.kind() == Variant::Kind::Boolean) return v.AsBoolean() ? 1.0 : 0.0;
  if (v.kind() != Variant::Kind::String) return std::nullopt;
  // A string that does not parse as a number yields nullopt instead of throwing, so the comparison
  // simply fails.
  try {
    return v.AsFloat();
  } catch (const VariantError&) {
    return std::nullopt;
  }
}

std::optional<DateTime> AsDate(const Variant& v) {
  if (v.kind() == Variant::Kind::DateTime) return v.AsDateTime();
  if (v.kind() == Variant::Kind::String) return DateTime::FromIso(v.AsString());
  return std::nullopt;
}

bool SameNumber(double a, double b) {
  // The tolerance is 1e-9 of the larger magnitude, never below 1e-9 absolute: 1000000 and
  // 1000000.0005 differ by 5e-4 against a bound of 1e-3, so they match.
  return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

}  // namespace

bool SameStoredValue(const Variant& stored, const Variant& loaded) {
  if (IsBlankText(stored) && IsBlankText(loaded)) return true;
  if (stored.IsNull() || loaded.IsNull()) return false;
  if (stored.kind() == Variant::Kind::DateTime || loaded.kind() == Variant::Kind::DateTime) {
    auto a = AsDate(stored);
    auto b = AsDate(loaded);
    // Within half a second: dates cross the wire as ISO texts to the second.
    return a && b && std::fabs(a->Days() - b->Days()) * 86400.0 < 0.5;
  }
  if (stored.IsNumber() || loaded.IsNumber()) {
    auto a = AsNumber(stored);
    auto b = AsNumber(loaded);
    return a && b && SameNumber(*a, *b);
  }
  if (stored.kind() == Variant::Kind::String && loaded.kind() == Variant::Kind::String) {
    return TrimRight(stored.AsString()) == TrimRight(loaded.AsString());
  }
  return stored == loaded;
}

}  // namespace qev::server
