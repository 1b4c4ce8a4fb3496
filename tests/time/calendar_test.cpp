/*
 * Checks the calendar arithmetic behind DateTimeData: day numbers in both directions, field-wise
 * comparison, leap years, weekdays and partial copies. Expected values come from tables of known
 * dates or from ReferenceDayNumber, an integer calculation that shares no code with the library.
 * Conversion tests turn a record into a day number and back, then mostly compare the two as Text,
 * so a failure prints readable dates. Negative years are BC and year 0 does not exist, which both
 * the reference and the tables rely on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "c4d_datetime.h"
#include "time_fixture.h"

using scenedoc::DateTimeData;
using scenedoc::Float;
using scenedoc::Int32;
using scenedoc::Int64;

namespace {


// Rounds down for a negative a, where plain C++ division would round towards zero: FloorDiv(-1, 4)
// is -((1 + 3) / 4) = -1, not 0. b must be positive. The reference needs this for years before
// about 4800 BC, where y drops below zero.
Int64 FloorDiv(Int64 a, Int64 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Reference day numbers from the textbook integer formulas (years counted astronomically, so
// 1 BC is 0): Julian calendar before 1582-10-15, Gregorian from then on.
Int64 ReferenceDayNumber(Int64 year, Int64 month, Int64 day) {
  // Closes the gap at the missing year 0: -1 becomes 0 and -5 becomes -4, so leap years are again
  // multiples of 4.
  const Int64 astronomical = year < 0 ? year + 1 : year;
  // a is 1 for January and February and 0 otherwise. Those two months are counted at the end of
  // the previous year, which puts the leap day last and lets y alone decide the leap count.
  const Int64 a = (14 - month) / 12;
  const Int64 y = astronomical + 4800 - a;
  const Int64 m = month + 12 * a - 3;
  // m runs from 0 for March to 11 for February, and (153 * m + 2) / 5 is the number of days before
  // that month: 31 for April, 61 for May. For 2000-01-01, y is 6799 and m is 10, so base is 1 +
  // 306 + 2481635 + 1699 = 2483641; the Gregorian branch then gives 2483641 - 67 + 16 - 32045 =
  // 2451545.
  const Int64 base = day + (153 * m + 2) / 5 + 365 * y + FloorDiv(y, 4);
  const bool gregorian = year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day >= 15)));
  if (gregorian) return base - FloorDiv(y, 100) + FloorDiv(y, 400) - 32045;
  return base - 32083;
}

// Gregorian leap rule, kept apart from the library's own.
bool ReferenceLeapYear(Int32 year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }


}  // namespace

// Day numbers here change at midnight, so noon adds 0.5; the astronomical Julian date changes at
// noon and is half a day lower. The fractions .5 and .75 are exact in binary, which allows
// EXPECT_EQ on them.
TEST(CalendarTest, DayNumbersOfKnownDates) {
  const struct {
    DateTimeData date;
    Float dayNumber;
  } cases[] = {
      {Date(2000, 1, 1), 2451545.0},
      {Date(2000, 1, 1, 12), 2451545.5},
      {Date(2000, 1, 1, 18, 0, 0), 2451545.75},
      {Date(1970, 1, 1), 2440588.0},
      {Date(1582, 10, 15), 2299161.0},  // first Gregorian day
      {Date(1582, 10, 4), 2299160.0},   // last Julian day, the day before
      {Date(1900, 3, 1), 2415080.0},
      {Date(-4713, 1, 1), 0.0},         // 4713 BC, Julian calendar
      {Date(-1, 12, 31), 1721423.0},    // 1 BC, the day before AD 1
      {Date(1, 1, 1), 1721424.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.date));
    EXPECT_EQ(c.date.ToJulianDay(), c.dayNumber);
    DateTimeData back;
    back.FromJulianDay(c.date.ToJulianDay());
    EXPECT_EQ(Text(back), Text(c.date));
  }
}

TEST(CalendarTest, EveryDayRoundTripsAgainstReference) {
  // Every day from 10000 BC to AD 10000 at a quarter to seven in the evening: the date must come
  // back unchanged and agree with the reference day number. A late time of day also catches a
  // century correction taken from the fraction (which makes 2100-02-28 evening a February 29).
  const Int64 first = ReferenceDayNumber(-10000, 1, 1);
  const Int64 last = ReferenceDayNumber(10000, 12, 31);
  // 67500 / 86400 is 0.78125, or 25/32, which a double holds exactly. The equality check on
  // ToJulianDay below depends on that; most other times of day would bring in rounding.
  const Float evening = (18 * 3600 + 45 * 60) / 86400.0;
  Int64 failures = 0;
  DateTimeData previous;
  // Starts one day early so that the date > previous check already holds something for the first
  // day.
  previous.FromJulianDay(static_cast<Float>(first - 1) + evening);
  // The range covers over seven million days, so the loop gives up after five failures instead of
  // flooding the log.
  for (Int64 day = first; day <= last && failures < 5; ++day) {
    DateTimeData date;
    date.FromJulianDay(static_cast<Float>(day) + evening);
    const bool sameDay = ReferenceDayNumber(date.year, date.month, date.day) == day &&
                         date.ToJulianDay() == static_cast<Float>(day) + evening && date.hour == 18 &&
                         date.minute == 45 && date.second == 0 && date.month >= 1 && date.month <= 12 &&
                         date.day >= 1 && date.day <= 31 && date > previous;
    if (!sameDay) {
      ++failures;
      ADD_FAILURE() << "day " << day << " gave " << Text(date);
    }
    previous = date;
  }
}

// These dates are checked only against their own round trip, not the reference. Near year 99999999
// neighbouring doubles lie about 0.66 seconds apart, so that case stays at midnight, where the day
// number is whole.
TEST(CalendarTest, DayNumbersOfFarDates) {
  // Leap days of the Julian calendar fall in years -1, -5, ... (there is no year 0).
  const DateTimeData cases[] = {
      Date(1000000, 6, 30, 23, 59, 59), Date(-1000001, 2, 29, 1, 2, 3), Date(99999999, 12, 31),
      Date(2099, 12, 31, 23, 59, 59),   Date(2100, 2, 28, 23, 0, 0),     Date(1899, 12, 31, 12, 0, 0),
  };
  for (const DateTimeData& date : cases) {
    SCOPED_TRACE(Text(date));
    DateTimeData back;
    back.FromJulianDay(date.ToJulianDay());
    EXPECT_EQ(Text(back), Text(date));
  }
}

TEST(CalendarTest, FromJulianDayRoundsSecondsIntoTheNextMinute) {
  const struct {
    Float dayNumber;
    DateTimeData expected;
  } cases[] = {
      {2451545.0 + 59.96 / 86400.0, Date(2000, 1, 1, 0, 1, 0)},
      {2451545.0 + 86399.96 / 86400.0, Date(2000, 1, 2, 0, 0, 0)},
      // A tenth of a second later still rounds up: the second stays at 59.
      {2451545.0 + 86399.7 / 86400.0, Date(2000, 1, 1, 23, 59, 59)},
      {2451545.0 + 3599.6 / 86400.0, Date(2000, 1, 1, 0, 59, 59)},
      {2451545.0 + 61.4 / 86400.0, Date(2000, 1, 1, 0, 1, 1)},
  };
  for (const auto& c : cases) {
    DateTimeData date;
    date.FromJulianDay(c.dayNumber);
    EXPECT_EQ(Text(date), Text(c.expected));
  }
}

TEST(CalendarTest, FromJulianDayWithUnusableInput) {
  // Starts from a date unlike the expected one, so the NAN check proves that every field is
  // overwritten.
  DateTimeData date = Date(1999, 5, 5, 5, 5, 5);
  date.FromJulianDay(NAN);
  EXPECT_EQ(Text(date), "2000-01-01 00:00:00");
  // No particular date is expected for these, only a month and day within range.
  for (Float huge : {1e300, -1e300, double(INFINITY), -double(INFINITY)}) {
    date.FromJulianDay(huge);
    EXPECT_GE(date.month, 1);
    EXPECT_LE(date.month, 12);
    EXPECT_GE(date.day, 1);
    EXPECT_LE(date.day, 31);
  }
  // Any record gives a day number without overflow.
  const DateTimeData extreme = Date(2147483647, 2147483647, 2147483647, 2147483647, 2147483647, 2147483647);
  EXPECT_TRUE(std::isfinite(extreme.ToJulianDay()));
}

// Compare returns the difference of the first field that differs, from year down to second, and
// ignores the rest: March 1 against January 31 23:00 gives 3 - 1 = 2. Callers can rely on the
// sign, but the size has no fixed unit. The last case would be 4294967295, too large for Int32.
TEST(CalendarTest, RecordsCompareFieldByField) {
  const struct {
    DateTimeData a, b;
    Int32 compare;
  } cases[] = {
      {Date(2000, 1, 1), Date(2000, 1, 1), 0},
      {Date(2001, 1, 1), Date(2000, 12, 31), 1},
      {Date(2000, 3, 1), Date(2000, 1, 31, 23), 2},
      {Date(2000, 1, 1, 0, 0, 5), Date(2000, 1, 1, 0, 0, 9), -4},
      {Date(2000, 1, 1, 1, 0, 0), Date(2000, 1, 1, 0, 59, 59), 1},
      {Date(2147483647, 1, 1), Date(-2147483647 - 1, 1, 1), 2147483647},  // saturates
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.a) + " vs " + Text(c.b));
    EXPECT_EQ(c.a.Compare(c.b), c.compare);
    EXPECT_EQ(c.a == c.b, c.compare == 0);
    EXPECT_EQ(c.a.IsDifferent(c.b), c.compare != 0);
    EXPECT_EQ(c.a < c.b, c.compare < 0);
    EXPECT_EQ(c.a > c.b, c.compare > 0);
    EXPECT_EQ(c.a <= c.b, c.compare <= 0);
    EXPECT_EQ(c.a >= c.b, c.compare >= 0);
  }
}

TEST(CalendarTest, LeapYears) {
  const struct {
    Int32 year;
    bool leap;
  } cases[] = {{1900, false}, {2000, true}, {2024, true}, {2023, false}, {2100, false}, {1600, true}, {4, true}};
  for (const auto& c : cases) EXPECT_EQ(scenedoc::IsLeapYear(c.year), c.leap) << c.year;
}

// Day number 0 is a Monday, so 2000-01-01 gives 2451545 % 7 = 5, a Saturday. The years are the
// full span the weekday functions accept; 1699 and 2300 are refused in the next test. ASSERT_EQ
// ends the test at the first mismatch among some 219,000 dates.
TEST(CalendarTest, WeekdayOfEveryDayFrom1700To2299) {
  // Day numbers count Mondays as multiples of seven, so the reference weekday is the remainder.
  for (Int32 year = 1700; year <= 2299; ++year) {
    for (Int32 month = 1; month <= 12; ++month) {
      const Int32 days = month == 2 ? (ReferenceLeapYear(year) ? 29 : 28)
                                    : (month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31);
      for (Int32 day = 1; day <= days; ++day) {
        const Int32 expected = static_cast<Int32>(ReferenceDayNumber(year, month, day) % 7);
        ASSERT_EQ(scenedoc::GetDayOfWeek(year, month, day), expected) << year << "-" << month << "-" << day;
        ASSERT_EQ(scenedoc::GetWeekday(year, month, day), expected) << year << "-" << month << "-" << day;
      }
    }
  }
}

TEST(CalendarTest, WeekdayOfKnownAndInvalidDates) {
  const struct {
    Int32 year, month, day;
    Int32 dayOfWeek;  // 0 Monday; -1 invalid
  } cases[] = {
      {2000, 1, 1, 5},  {2024, 1, 1, 0},  {1999, 12, 31, 4}, {1899, 12, 31, 6}, {2200, 5, 1, 3},
      {1799, 7, 14, 6}, {2299, 12, 31, 6}, {1699, 12, 31, -1}, {2300, 1, 1, -1}, {2000, 13, 1, -1},
      {2000, 0, 1, -1}, {-2000, 1, 1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    EXPECT_EQ(scenedoc::GetDayOfWeek(c.year, c.month, c.day), c.dayOfWeek);
    // GetWeekday answers 0 for an invalid date, the same as for a Monday; only GetDayOfWeek, with
    // its -1, tells the two apart.
    EXPECT_EQ(scenedoc::GetWeekday(c.year, c.month, c.day), c.dayOfWeek < 0 ? 0 : c.dayOfWeek);
  }
}

TEST(CalendarTest, CopyDateTimeParts) {
  const DateTimeData source = Date(2024, 5, 15, 8, 3, 9);
  const struct {
    bool date, time;
    DateTimeData expected;
  } cases[] = {
      {false, false, Date(2000, 1, 1, 12, 0, 0)},
      {true, false, Date(2024, 5, 15, 12, 0, 0)},
      {false, true, Date(2000, 1, 1, 8, 3, 9)},
      {true, true, Date(2024, 5, 15, 8, 3, 9)},
  };
  for (const auto& c : cases) {
    // Built afresh for each case, so fields copied in one cannot satisfy the next.
    DateTimeData target = Date(2000, 1, 1, 12, 0, 0);
    scenedoc::CopyDateTimeParts(target, source, c.date, c.time);
    EXPECT_EQ(Text(target), Text(c.expected));
  }
}
