/*
 * Checks DateTime as a count of days whose day 0 is 1899-12-30, the calendar and clock parts it
 * yields, and how it writes and reads ISO and day/month/year texts.
 */
#include <gtest/gtest.h>

#include "core/date_time.h"

namespace qev {
namespace {

TEST(DateTimeTest, CountsDaysFromTheEpochOfTheScreen) {
  EXPECT_EQ(DateTime::FromDate(1899, 12, 30).Days(), 0.0);
  EXPECT_EQ(DateTime::FromDate(1900, 1, 1).Days(), 2.0);
  // Whole dates land on whole numbers, so the time of day would be the fraction.
  EXPECT_EQ(DateTime::FromDate(2026, 12, 12).Days(), 46368.0);
  DateTime d = DateTime::FromDateTime(2024, 2, 29, 23, 59, 1);
  EXPECT_EQ(d.Year(), 2024);
  EXPECT_EQ(d.Month(), 2);
  EXPECT_EQ(d.Day(), 29);
  EXPECT_EQ(d.Hour(), 23);
  EXPECT_EQ(d.Minute(), 59);
  EXPECT_EQ(d.Second(), 1);
  // DatePart drops the clock and keeps the same day.
  EXPECT_EQ(d.DatePart(), DateTime::FromDate(2024, 2, 29));
  EXPECT_EQ(DateTime::FromDate(2026, 12, 12).DayOfWeek(), 7);  // a Saturday
}

TEST(DateTimeTest, ReadsAndWritesTexts) {
  DateTime d = DateTime::FromDateTime(2026, 3, 7, 0, 0, 1);
  EXPECT_EQ(d.ToIso(), "2026-03-07T00:00:01");
  EXPECT_EQ(d.ToBr(), "07/03/2026 00:00:01");
  EXPECT_EQ(DateTime::FromDate(2026, 3, 7).ToBr(), "07/03/2026");
  EXPECT_EQ(DateTime::FromIso("2026-03-07T00:00:01"), d);
  // The ISO reader also takes a space in place of the T, and a missing seconds field counts as
  // zero.
  EXPECT_EQ(DateTime::FromIso("2026-03-07 14:30"), DateTime::FromDateTime(2026, 3, 7, 14, 30));
  EXPECT_EQ(DateTime::FromBr("07/03/2026"), DateTime::FromDate(2026, 3, 7));
  // Each text must fail both readers: impossible days such as 31/02 or 2026-02-30 are refused
  // rather than rolled into the next month, and so are partial dates and an hour of 25.
  for (const char* bad : {"31/02/2026", "2026-13-01", "", "7/3", "2026-02-30", "10/10/2026 25:00"}) {
    EXPECT_FALSE(DateTime::FromBr(bad) || DateTime::FromIso(bad)) << bad;
  }
}

}  // namespace
}  // namespace qev
