/*
 * Converts between calendar dates and the day-count DateTime, and parses and prints it in ISO and
 * Brazilian forms. Date parts come from CivilFromDays applied to the whole days minus
 * kEpochOffset; time parts come from SecondsOfDay applied to the fraction. DaysFromCivil runs the
 * other way. Every date-building path ends in FromDate followed by WithTime. Both parsers check
 * IsValidDate and the hour, minute and second ranges before building a value, and return nullopt
 * otherwise.
 */
#include "core/date_time.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace qev {
namespace {

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March so the leap day falls at the end of a year; January and February
  // are treated as months of the year before.
  y -= m <= 2;
  // Floor division into 400-year eras, so negative years fall into the era below instead of
  // rounding toward zero.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
  int year;
  int month;
  int day;
};

// Inverse of DaysFromCivil with the same March-based year. The final year is moved forward by one
// for January and February to undo that shift.
Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp + (mp < 10 ? 3 : -9);
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

constexpr int64_t kEpochOffset = 25569;  // 1899-12-30 to 1970-01-01
constexpr double kSecondsPerDay = 86400.0;

int64_t WholeDays(double days) { return static_cast<int64_t>(std::floor(days)); }

// Seconds of the day, rounded to the nearest second so 0.5833333 reads as 14:00:00.
int SecondsOfDay(double days) {
  double frac = days - std::floor(days);
  int s = static_cast<int>(std::llround(frac * kSecondsPerDay));
  // A fraction that rounds up to a full day is held at 23:59:59. The date part comes from floor,
  // so it would not roll over with it.
  return s >= 86400 ? 86399 : s;
}

bool ParseInts(const std::string& text, const char* format, int* a, int* b, int* c, int* d, int* e,
               int* f, int expected, int* consumed) {
  int n = std::sscanf(text.c_str(), format, a, b, c, d, e, f, consumed);
  return n >= expected;
}

}  // namespace

bool IsValidDate(int year, int month, int day) {
  // Years outside 1 to 9999 are refused, so parsed dates stay within the four-digit years the
  // printers write.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian leap rule: 2000 is a leap year, 1900 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int max = month == 2 && leap ? 29 : kDays[month - 1];
  return day <= max;
}

DateTime DateTime::FromDate(int year, int month, int day) {
  // Example: 1970-01-01 gives 0 + 25569 = 25569.
  return DateTime(static_cast<double>(DaysFromCivil(year, month, day) + kEpochOffset));
}

DateTime DateTime::FromDateTime(int year, int month, int day, int hour, int minute, int second) {
  return FromDate(year, month, day).WithTime(hour, minute, second);
}

DateTime DateTime::Now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  // Uses the process's local time zone. tm holds whole seconds, so Now has no sub-second part.
  localtime_r(&t, &local);
  return FromDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                      local.tm_sec);
}

DateTime DateTime::Today() { return Now().DatePart(); }

std::optional<DateTime> DateTime::FromIso(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
  // The dashes are checked by position first, because %4d alone would also accept shorter or
  // signed fields.
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d", &y, &mo, &d) != 3 || !IsValidDate(y, mo, d)) return std::nullopt;
  if (text.size() == 10) return FromDate(y, mo, d);
  if (text[10] != 'T' && text[10] != ' ') return std::nullopt;
  const std::string time = text.substr(11);
  // Three fields are tried first. Fewer means the text must be HH:MM, and the seconds are reset to
  // zero.
  int n = std::sscanf(time.c_str(), "%2d:%2d:%2d%n", &h, &mi, &s, &used);
  if (n < 3) {
    s = 0;
    if (std::sscanf(time.c_str(), "%2d:%2d%n", &h, &mi, &used) != 2) return std::nullopt;
  }
  // Accept fractional seconds and a trailing zone designator from other engines; ignore them.
  if (h > 23 || mi > 59 || s > 59) return std::nullopt;
  return FromDateTime(y, mo, d, h, mi, s);
}

std::optional<DateTime> DateTime::FromBr(const std::string& text) {
  int d = 0, mo = 0, y = 0, h = 0, mi = 0, s = 0, used = 0;
  (void)ParseInts;
  // %n records how many characters the date used, so the remainder can be checked for a time.
  if (std::sscanf(text.c_str(), "%2d/%2d/%4d%n", &d, &mo, &y, &used) != 3) return std::nullopt;
  if (!IsValidDate(y, mo, d)) return std::nullopt;
  std::string rest = text.substr(static_cast<size_t>(used));
  // Only blanks after the date mean a date with a zero time.
  if (rest.find_first_not_of(' ') == std::string::npos) return FromDate(y, mo, d);
  // The leading space in the format skips any blanks. Two fields mean HH:MM with zero seconds; one
  // or none is refused.
  int n = std::sscanf(rest.c_str(), " %2d:%2d:%2d", &h, &mi, &s);
  if (n < 2) return std::nullopt;
  if (n == 2) s = 0;
  if (h > 23 || mi > 59 || s > 59) return std::nullopt;
  return FromDateTime(y, mo, d, h, mi, s);
}

// floor rather than truncation, so a negative value keeps the day it belongs to (-0.25 gives -1).
DateTime DateTime::DatePart() const { return DateTime(std::floor(days_)); }

double DateTime::TimeFraction() const { return SecondsOfDay(days_) / kSecondsPerDay; }

int DateTime::Year() const { return CivilFromDays(WholeDays(days_) - kEpochOffset).year; }
int DateTime::Month() const { return CivilFromDays(WholeDays(days_) - kEpochOffset).month; }
int DateTime::Day() const { return CivilFromDays(WholeDays(days_) - kEpochOffset).day; }
int DateTime::Hour() const { return SecondsOfDay(days_) / 3600; }
int DateTime::Minute() const { return SecondsOfDay(days_) / 60 % 60; }
int DateTime::Second() const { return SecondsOfDay(days_) % 60; }

int DateTime::DayOfWeek() const {
  // 1899-12-30 was a Saturday.
  int64_t w = (WholeDays(days_) + 6) % 7;
  // C++ remainder keeps the dividend's sign, so days before the base date are moved back into
  // 0..6. Day 0 gives (0 + 6) % 7 = 6, returned as 7, Saturday.
  if (w < 0) w += 7;
  return static_cast<int>(w) + 1;
}

DateTime DateTime::WithTime(int hour, int minute, int second) const {
  // Any time already held is dropped. Values past 23:59:59 carry into the next date: hour 25 lands
  // at 01:00 the day after.
  return DateTime(std::floor(days_) + (hour * 3600 + minute * 60 + second) / kSecondsPerDay);
}

std::string DateTime::ToIso() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(),
                Second());
  return buf;
}

std::string DateTime::ToBrDate() const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", Day(), Month(), Year());
  return buf;
}

std::string DateTime::ToBr() const {
  // Midnight, as rounded by SecondsOfDay, prints the date alone.
  if (SecondsOfDay(days_) == 0) return ToBrDate();
  char buf[16];
  std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", Hour(), Minute(), Second());
  return ToBrDate() + buf;
}

}  // namespace qev
