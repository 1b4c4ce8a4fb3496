// Calendar dates of the library: the six-field date record, day numbers, local time and UTC,
// weekdays and formatting. Day numbers count days with the time of day as fraction, midnight
// being whole (2000-01-01 00:00:00 is 2451545.0); dates before 1582-10-15 follow the Julian
// calendar there, as stored files expect.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class String;

// Date and time, local or UTC as the caller keeps it. Also the payload of the date/time data
// type (its handlers and parameter access live with that type).
struct DateTimeData {
  Int32 year = 2000;
  Int32 month = 1;   // 1 to 12
  Int32 day = 1;     // 1 to 31
  Int32 hour = 0;
  Int32 minute = 0;
  Int32 second = 0;

  // Field by field from year to second; the first differing field decides.
  Bool operator==(const DateTimeData& other) const { return Compare(other) == 0; }
  Bool operator!=(const DateTimeData& other) const { return Compare(other) != 0; }
  Bool IsDifferent(const DateTimeData& other) const { return Compare(other) != 0; }
  Bool operator<(const DateTimeData& other) const { return Compare(other) < 0; }
  Bool operator>(const DateTimeData& other) const { return Compare(other) > 0; }
  Bool operator<=(const DateTimeData& other) const { return Compare(other) <= 0; }
  Bool operator>=(const DateTimeData& other) const { return Compare(other) >= 0; }
  // Difference of the first differing field (this minus other); 0 when all are equal.
  Int32 Compare(const DateTimeData& other) const;

  Float ToJulianDay() const;
  // Fills all six fields from a day number.
  void FromJulianDay(Float julianDay);

  // Converts this local date to UTC (or back). False when no time zone is known; out is then a
  // copy of this record.
  Bool LocalToUtc(DateTimeData& out) const;
  Bool UtcToLocal(DateTimeData& out) const;

  // Seconds since 1970-01-01 00:00:00 UTC of this local date and time.
  Int64 ToTime() const;
  // Sets the date and/or time part from seconds since 1970 in local time; on failure nothing
  // changes. outCopy (may be null) receives the resulting record.
  void FromTime(UInt32 seconds, Bool datePart, Bool timePart, DateTimeData* outCopy = nullptr);
};

// The current local date and time (whole seconds). Null only prepares the time zone.
void GetLocalDateTime(DateTimeData* out);
// The current date and time in UTC.
Bool GetUtcDateTime(DateTimeData& out);

Bool IsLeapYear(Int32 year);
// Weekday, 0 Monday to 6 Sunday, for years 1700 to 2299; 0 for anything else.
Int32 GetWeekday(Int32 year, Int32 month, Int32 day);
// As GetWeekday, but -1 for anything it cannot answer.
Int32 GetDayOfWeek(Int32 year, Int32 month, Int32 day);

// strftime of the record with the given format (at most 511 bytes of output), decoded with the
// platform code page. Day-of-year and zone conversions have no defined output.
void FormatDateTime(String& out, const Char* format, const DateTimeData& date);

// Copies year, month and day when datePart is set, hour, minute and second when timePart is set.
void CopyDateTimeParts(DateTimeData& dst, const DateTimeData& src, Bool datePart, Bool timePart);

// Source of the current instant, seconds since 1970-01-01 00:00:00 UTC. Tests replace the
// system clock with it to write reproducible files; null restores the system clock.
using TimeSource = Int64 (*)(void* userData);
void SetTimeSource(TimeSource source, void* userData);
void ResetTimeSource();

}  // namespace scenedoc
