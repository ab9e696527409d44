/*
 * Holds the value rules the dataset code shares: converting a Variant to a field type, parsing
 * user text, comparing values for filters, locates and sorting, and producing edit and formatted
 * text. Per-kind helpers read a value as a number, a day count or a boolean. Comparisons fall back
 * to comparing the values as strings when either side cannot be read that way. Text input uses a
 * decimal comma, tries FromBr dates before ISO, and accepts S/N-style answers.
 */
#include "framework/dataset/value_rules.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/decimal.h"

namespace qev::fw::detail {
namespace {

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

std::optional<bool> ParseBoolean(const std::string& text) {
  // Case is folded first, so "SIM", "Não" and "NAO" are all accepted.
  std::string t = FoldCase(text);
  if (t == "s" || t == "t" || t == "1" || t == "true" || t == "sim" || t == "verdadeiro") return true;
  if (t == "n" || t == "f" || t == "0" || t == "false" || t == "não" || t == "nao" || t == "falso") return false;
  return std::nullopt;
}

std::optional<double> NumberOf(const Variant& v) {
  switch (v.kind()) {
    case Variant::Kind::Integer:
    case Variant::Kind::Double:
      return v.AsFloat();
    case Variant::Kind::DateTime:
      // A date reads as its day count, so dates compare numerically.
      return v.AsDateTime().Days();
    case Variant::Kind::String:
      return ParseDecimalComma(Trim(v.AsString()));
    default:
      return std::nullopt;
  }
}

std::optional<double> DaysOf(const Variant& v) {
  switch (v.kind()) {
    case Variant::Kind::DateTime:
      return v.AsDateTime().Days();
    case Variant::Kind::Integer:
    case Variant::Kind::Double:
      return v.AsFloat();
    case Variant::Kind::String: {
      std::string t = Trim(v.AsString());
      if (auto d = DateTime::FromBr(t)) return d->Days();
      if (auto d = DateTime::FromIso(t)) return d->Days();
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

std::optional<bool> BooleanOf(const Variant& v) {
  switch (v.kind()) {
    case Variant::Kind::Boolean:
      return v.AsBoolean();
    // Any nonzero integer is true; a Double is not read as a boolean.
    case Variant::Kind::Integer:
      return v.AsInteger() != 0;
    case Variant::Kind::String:
      return ParseBoolean(Trim(v.AsString()));
    default:
      return std::nullopt;
  }
}

template <class T>
int Cmp(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

std::string Pad(int value, int width) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", width, value);
  return buf;
}

}  // namespace

size_t Utf8Length(const std::string& text) {
  size_t n = 0;
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so each encoded character
  // counts once.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

std::string FoldCase(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = out[i];
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && i + 1 < out.size()) {
      unsigned char n = out[i + 1];
      if (n >= 0x80 && n <= 0x9E && n != 0x97) out[i + 1] = static_cast<char>(n + 0x20);
      ++i;
    }
  }
  return out;
}

bool IsStringType(FieldType type) { return type == FieldType::String || type == FieldType::Memo; }

int CompareValues(const Variant& a, const Variant& b, FieldType type, bool caseInsensitive) {
  if (IsStringType(type)) {
    // Strings compare bytewise, with null taken as empty.
    std::string sa = a.IsNull() ? std::string() : a.AsString();
    std::string sb = b.IsNull() ? std::string() : b.AsString();
    if (caseInsensitive) return Cmp(FoldCase(sa), FoldCase(sb));
    return Cmp(sa, sb);
  }
  // Null sorts before any value and equals null: a null a against a non-null b gives Cmp(false,
  // true) = -1.
  if (a.IsNull() || b.IsNull()) return Cmp(!a.IsNull(), !b.IsNull());
  std::optional<double> x, y;
  if (type == FieldType::DateTime) {
    x = DaysOf(a);
    y = DaysOf(b);
  } else if (type == FieldType::Boolean) {
    auto p = BooleanOf(a), q = BooleanOf(b);
    // If either side is not a readable boolean, x and y stay empty and the string fallback below
    // decides.
    if (p && q) return Cmp(*p, *q);
  } else {
    x = NumberOf(a);
    y = NumberOf(b);
  }
  if (x && y) return Cmp(*x, *y);
  return Cmp(a.AsString(), b.AsString());
}

SortKey MakeSortKey(const Variant& v, FieldType type) {
  SortKey key;
  // String keys never count as null; null text sorts as the empty string, and only the text
  // decides their order.
  if (IsStringType(type)) {
    key.null = false;
    if (!v.IsNull()) key.text = v.AsString();
    return key;
  }
  if (v.IsNull()) return key;
  std::optional<double> n;
  if (type == FieldType::DateTime) {
    n = DaysOf(v);
  } else if (type == FieldType::Boolean) {
    if (auto b = BooleanOf(v)) n = *b ? 1.0 : 0.0;
  } else {
    n = NumberOf(v);
  }
  if (n) {
    key.null = false;
    key.number = *n;
  }
  return key;
}

int CompareSortKeys(const SortKey& a, const SortKey& b) {
  // If either key is null, the null flag alone decides; otherwise the number decides first, then
  // the text.
  if (a.null || b.null) return Cmp(!a.null, !b.null);
  if (int c = Cmp(a.number, b.number)) return c;
  return a.text.compare(b.text) < 0 ? -1 : (a.text == b.text ? 0 : 1);
}

bool LocateMatch(const Variant& stored, const Variant& wanted, FieldType type, bool caseInsensitive, bool partial) {
  if (IsStringType(type)) {
    std::string s = stored.IsNull() ? std::string() : stored.AsString();
    std::string w = wanted.IsNull() ? std::string() : wanted.AsString();
    if (caseInsensitive) {
      s = FoldCase(s);
      w = FoldCase(w);
    }
    // A partial match is a prefix test: stored 'ABCD' matches wanted 'AB', and an empty wanted
    // value matches every row.
    return partial ? s.compare(0, w.size(), w) == 0 : s == w;
  }
  auto coerced = Coerce(wanted, type);
  if (!coerced) return false;
  if (coerced->IsNull() || stored.IsNull()) return coerced->IsNull() && stored.IsNull();
  return CompareValues(stored, *coerced, type) == 0;
}

std::optional<Variant> Coerce(const Variant& v, FieldType type) {
  // Null passes through unchanged for every type.
  if (v.IsNull()) return v;
  using K = Variant::Kind;
  switch (type) {
    case FieldType::String:
    case FieldType::Memo:
      if (v.kind() == K::String) return v;
      // Containers cannot become text; every other kind is converted with AsString.
      if (v.kind() == K::Array || v.kind() == K::Packet || v.kind() == K::Changes) return std::nullopt;
      return Variant(v.AsString());
    case FieldType::Float:
      if (v.kind() == K::Double) return v;
      if (v.kind() == K::String) return ParseText(v.AsString(), type);
      if (v.kind() == K::Integer) return Variant(v.AsFloat());
      return std::nullopt;
    case FieldType::Integer:
      if (v.kind() == K::Integer) return v;
      if (v.kind() == K::String) return ParseText(v.AsString(), type);
      if (v.kind() == K::Double) {
        double d = v.AsFloat();
        // Only whole doubles within ±9.0e15 convert: 3.0 becomes 3, while 3.5 is rejected.
        if (std::trunc(d) != d || std::fabs(d) > 9.0e15) return std::nullopt;
        return Variant(static_cast<int64_t>(d));
      }
      return std::nullopt;
    case FieldType::DateTime:
      if (v.kind() == K::DateTime) return v;
      if (v.kind() == K::String) return ParseText(v.AsString(), type);
      // Numbers are taken as a day count.
      if (auto d = DaysOf(v)) return Variant(DateTime(*d));
      return std::nullopt;
    case FieldType::Boolean:
      if (v.kind() == K::String) return ParseText(v.AsString(), type);
      // Booleans and integers convert through BooleanOf; doubles and dates are rejected.
      if (auto b = BooleanOf(v)) return Variant(*b);
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Variant> ParseText(const std::string& text, FieldType type) {
  // String types keep the text untouched, including any surrounding blanks.
  if (IsStringType(type)) return Variant(text);
  std::string t = Trim(text);
  // Blank input means null rather than an error.
  if (t.empty()) return Variant();
  switch (type) {
    case FieldType::Float:
      if (auto d = ParseDecimalComma(t)) return Variant(*d);
      return std::nullopt;
    case FieldType::Integer: {
      int64_t n = 0;
      // from_chars does not accept a leading '+', so it is skipped, and the whole text must be
      // consumed.
      auto [end, ec] = std::from_chars(t.data() + (t[0] == '+'), t.data() + t.size(), n);
      if (ec == std::errc() && end == t.data() + t.size()) return Variant(n);
      // Otherwise a decimal-comma text is accepted when its value is whole and within the same
      // ±9.0e15 range.
      auto d = ParseDecimalComma(t);
      if (d && std::trunc(*d) == *d && std::fabs(*d) <= 9.0e15) return Variant(static_cast<int64_t>(*d));
      return std::nullopt;
    }
    case FieldType::DateTime:
      if (auto d = DateTime::FromBr(t)) return Variant(*d);
      if (auto d = DateTime::FromIso(t)) return Variant(*d);
      return std::nullopt;
    case FieldType::Boolean:
      if (auto b = ParseBoolean(t)) return Variant(*b);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::string FloatEditText(double value) {
  if (value == 0) return "0";
  char buf[400];
  // Shortest fixed notation with a comma as decimal separator: 10.5 gives "10,5"; if to_chars
  // fails, the result is empty.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  std::string s(buf, ec == std::errc() ? end : buf);
  for (char& c : s) {
    if (c == '.') c = ',';
  }
  return s;
}

std::string FormatDateTime(const std::string& format, DateTime value) {
  // FoldCase keeps the byte length, so i indexes both the folded copy and the original format.
  const std::string lower = FoldCase(format);
  std::string out;
  bool afterHour = false;
  for (size_t i = 0; i < format.size();) {
    auto at = [&](const char* token) { return lower.compare(i, std::char_traits<char>::length(token), token) == 0; };
    if (at("yyyy")) {
      out += Pad(value.Year(), 4);
      i += 4;
    } else if (at("yy")) {
      out += Pad(value.Year() % 100, 2);
      i += 2;
    } else if (at("dd")) {
      out += Pad(value.Day(), 2);
      i += 2;
    } else if (at("mm")) {
      // mm means minutes right after hh and months otherwise, so in "dd/mm/yyyy hh:mm" the first
      // mm is the month and the last is the minute.
      out += Pad(afterHour ? value.Minute() : value.Month(), 2);
      afterHour = false;
      i += 2;
    } else if (at("hh")) {
      out += Pad(value.Hour(), 2);
      afterHour = true;
      i += 2;
    } else if (at("nn")) {
      out += Pad(value.Minute(), 2);
      afterHour = false;
      i += 2;
    } else if (at("ss")) {
      out += Pad(value.Second(), 2);
      i += 2;
    } else {
      out += format[i++];
    }
  }
  return out;
}

}  // namespace qev::fw::detail
