#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qev {

// A point in time as the screen uses it: days since 1899-12-30 in the integral
// part, the time of day as a fraction of a day. Zero is "no date".
class DateTime {
 public:
  constexpr DateTime() = default;
  constexpr explicit DateTime(double days) : days_(days) {}

  static DateTime FromDate(int year, int month, int day);
  static DateTime FromDateTime(int year, int month, int day, int hour, int minute, int second = 0);
  static DateTime Now();
  static DateTime Today();
  // "YYYY-MM-DD", "YYYY-MM-DDTHH:MM[:SS]" or "YYYY-MM-DD HH:MM[:SS]"; nullopt when malformed.
  static std::optional<DateTime> FromIso(const std::string& text);
  // Brazilian "DD/MM/YYYY" with an optional " HH:MM[:SS]"; nullopt when malformed or not a real date.
  static std::optional<DateTime> FromBr(const std::string& text);

  constexpr double Days() const { return days_; }
  constexpr bool IsZero() const { return days_ == 0.0; }

  DateTime DatePart() const;
  double TimeFraction() const;  // 0 <= f < 1
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int DayOfWeek() const;  // 1 = Sunday ... 7 = Saturday
  DateTime AddDays(double days) const { return DateTime(days_ + days); }
  // Date part plus hours:minutes:seconds.
  DateTime WithTime(int hour, int minute, int second = 0) const;

  std::string ToIso() const;     // "YYYY-MM-DDTHH:MM:SS"
  std::string ToBrDate() const;  // "DD/MM/YYYY"
  std::string ToBr() const;      // "DD/MM/YYYY HH:MM:SS" or "DD/MM/YYYY" at midnight

  friend bool operator==(DateTime a, DateTime b) { return a.days_ == b.days_; }
  friend bool operator!=(DateTime a, DateTime b) { return a.days_ != b.days_; }
  friend bool operator<(DateTime a, DateTime b) { return a.days_ < b.days_; }
  friend bool operator<=(DateTime a, DateTime b) { return a.days_ <= b.days_; }
  friend bool operator>(DateTime a, DateTime b) { return a.days_ > b.days_; }
  friend bool operator>=(DateTime a, DateTime b) { return a.days_ >= b.days_; }

 private:
  double days_ = 0.0;
};

bool IsValidDate(int year, int month, int day);

}  // namespace qev
