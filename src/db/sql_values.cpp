/*
 * Binds named SQL parameters and reads declared column types. ResolveParams matches each
 * placeholder to a caller parameter and checks the value: it rejects text with NUL or bad UTF-8,
 * non-finite numbers and composite kinds, and turns a zero DateTime into null. The timestamp
 * helpers write and recognise the "dddd-dd-dd dd:dd:dd" form. FieldFromDeclaredType maps a
 * declared SQL type to a field definition by prefix and substring tests.
 */
#include "db/sql_values.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace qev::db {

namespace {

// The lead byte gives the sequence length, 1 to 4 bytes, and each continuation byte must match
// 10xxxxxx. Overlong forms, values above U+10FFFF and surrogates are rejected. For example, bytes
// C0 80 decode to 0, below kMin[1] = 0x80, and fail.
bool IsValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra, which must be below size. A two-byte lead at
    // the final position gives i + 1 == size and fails here.
    if (i + extra >= s.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    static const uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// The parameter's name is upper-cased and compared with the placeholder name as given. The search
// is linear and the first match wins, so of two parameters differing only in case, the earlier one
// is used.
const Params::value_type* FindParam(const Params& params, const std::string& name) {
  for (const auto& p : params) {
    if (UpperName(p.first) == name) return &p;
  }
  return nullptr;
}

// Strings and doubles are checked, a zero DateTime becomes an empty Variant, and the three
// composite kinds throw. Every other kind passes unchanged.
Variant CheckedValue(const std::string& name, const Variant& v) {
  switch (v.kind()) {
    case Variant::Kind::String: {
      const std::string s = v.AsString();
      if (s.find('\0') != std::string::npos)
        throw DatabaseError("parameter " + name + " holds a NUL character");
      if (!IsValidUtf8(s)) throw DatabaseError("parameter " + name + " is not valid UTF-8 text");
      return v;
    }
    case Variant::Kind::Double:
      if (!std::isfinite(v.AsFloat())) throw DatabaseError("parameter " + name + " is not a finite number");
      return v;
    case Variant::Kind::DateTime:
      return v.AsDateTime().IsZero() ? Variant() : v;
    case Variant::Kind::Array:
    case Variant::Kind::Packet:
    case Variant::Kind::Changes:
      throw DatabaseError("parameter " + name + ": a value of kind " + v.KindName() + " cannot be stored");
    default:
      return v;
  }
}

// Reads the number after the first '(' with atoi. "VARCHAR(50)" gives 50, "NUMERIC(10,2)" gives
// 10, and a type with no parenthesis gives 0.
int SizeIn(const std::string& declared) {
  size_t open = declared.find('(');
  if (open == std::string::npos) return 0;
  return std::atoi(declared.c_str() + open + 1);
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

std::string UpperName(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

std::string TimestampText(DateTime value) {
  std::string iso = value.ToIso();
  // Position 10 is where the date part of the ISO text ends; a 'T' there becomes a space, giving
  // the form IsTimestampText accepts.
  if (iso.size() > 10 && iso[10] == 'T') iso[10] = ' ';
  return iso;
}

std::optional<DateTime> ParseTimestamp(const std::string& text) { return DateTime::FromIso(text); }

bool IsTimestampText(const std::string& t) {
  static const char kPattern[] = "dddd-dd-dd dd:dd:dd";
  // The pattern holds 19 characters. Anything longer or shorter, such as text with fractional
  // seconds, is rejected before the loop.
  if (t.size() != sizeof kPattern - 1) return false;
  for (size_t i = 0; i < t.size(); ++i) {
    if (kPattern[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(t[i])) : t[i] != kPattern[i]) return false;
  }
  return true;
}

std::string DoubleText(double value) {
  char buf[64];
  // With no format argument, std::to_chars writes the shortest text that reads back to the same
  // double, so 0.1 gives "0.1"; 64 characters leave room for any double.
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

std::vector<Variant> ResolveParams(const std::vector<std::string>& names, const Params& params) {
  std::vector<Variant> values;
  values.reserve(names.size());
  for (const auto& name : names) {
    const auto* p = FindParam(params, name);
    // A placeholder with no matching parameter throws, naming it with its colon.
    if (!p) throw DatabaseError("parameter :" + name + " has no value");
    values.push_back(CheckedValue(name, p->second));
  }
  return values;
}

std::optional<FieldDef> FieldFromDeclaredType(const std::string& name, const std::string& declared) {
  const std::string d = UpperName(declared);
  if (d.empty()) return std::nullopt;
  FieldDef f;
  f.name = name;
  // The varying forms are tested before the CHAR branch because "CHARACTER VARYING" also starts
  // with "CHAR". The CHAR test below would otherwise mark it fixed-width.
  if (StartsWith(d, "VARCHAR") || StartsWith(d, "CHARACTER VARYING") || StartsWith(d, "NVARCHAR")) {
    f.type = FieldType::String;
    f.size = SizeIn(d);
  } else if (StartsWith(d, "CHAR") || StartsWith(d, "NCHAR") || StartsWith(d, "CHARACTER")) {
    f.type = FieldType::String;
    f.size = SizeIn(d);
    // The fixed flag is set only in this branch, for CHAR, NCHAR and CHARACTER.
    f.flags = kFieldFixed;
  } else if (d.find("TEXT") != std::string::npos || d.find("CLOB") != std::string::npos) {
    f.type = FieldType::Memo;
  } else if (d.find("BOOL") != std::string::npos) {
    f.type = FieldType::Boolean;
  } else if (d.find("INT") != std::string::npos) {
    f.type = FieldType::Integer;
  } else if (d.find("REAL") != std::string::npos || d.find("DOUB") != std::string::npos ||
             d.find("FLOA") != std::string::npos || StartsWith(d, "NUMERIC") || StartsWith(d, "DECIMAL")) {
    f.type = FieldType::Float;
  } else if (d.find("TIMESTAMP") != std::string::npos || d == "DATE" || d == "DATETIME") {
    f.type = FieldType::DateTime;
  } else {
    // A type none of the tests recognise yields no field, as does an empty declared type.
    return std::nullopt;
  }
  return f;
}

}  // namespace qev::db
