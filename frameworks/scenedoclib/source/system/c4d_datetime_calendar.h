// Whole-day arithmetic shared by the date functions: the library's day numbers (Julian calendar
// before 1582-10-15, Gregorian from then on) and exact conversions between records and seconds.
#pragma once

#include "c4d_datetime.h"
#include "scenedoc_types.h"

namespace scenedoc {
namespace calendar {

// Day number of 1970-01-01, the start of the seconds counted by the clock.
constexpr Int64 kUnixEpochDay = 2440588;

// The whole day number of a date. Months outside 1 to 12 are accepted and give what the
// arithmetic gives; nothing overflows for any Int32 fields.
Int64 DayNumberFromDate(Int32 year, Int32 month, Int32 day);
// The date of a whole day number; the year fits an Int32 for |dayNumber| up to 7e11.
void DateFromDayNumber(Int64 dayNumber, Int32& year, Int32& month, Int32& day);

// Seconds since 1970-01-01 00:00:00 of a record taken as UTC (or as local time, for a local shift).
Int64 SecondsFromRecord(const DateTimeData& date);
// The record of such seconds.
void RecordFromSeconds(Int64 seconds, DateTimeData& date);

// floor(a / b) for b > 0.
inline Int64 FloorDiv(Int64 a, Int64 b) {
  const Int64 q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

}  // namespace calendar
}  // namespace scenedoc
