#include "c4d_datetime.h"

#include <cmath>
#include <cstring>
#include <ctime>

#include "c4d_datetime_calendar.h"
#include "c4d_debug.h"
#include "c4d_string.h"

namespace scenedoc {

namespace calendar {

namespace {

constexpr Int64 kGregorianStartDay = 2299161;   // 1582-10-15
constexpr Float kLargestDayNumber = 7e11;       // keeps years inside Int32

Int64 FloorToInt(Float x) { return static_cast<Int64>(std::floor(x)); }

}  // namespace

Int64 DayNumberFromDate(Int32 year, Int32 month, Int32 day) {
  // Wide arithmetic throughout: records may come from files with any field values.
  const Int64 y = year;
  Int64 ym = month < 3 ? Int64(month) + 13 : Int64(month) + 1;
  Int64 yy = month < 3 ? y - 1 : y;
  if (y < 0) yy += 1;  // there is no year 0: 1 BC follows AD 1
  Int64 j = FloorToInt(static_cast<Float>(ym) * 30.6001) + FloorToInt(static_cast<Float>(yy) * 365.25) +
            day + 1720995;
  if (y * 372 + Int64(month) * 31 + day >= 588829) {
    const Int64 a = static_cast<Int64>(static_cast<Float>(yy) * 0.01);
    j += 2 - a + static_cast<Int64>(static_cast<Float>(a) * 0.25);
  }
  return j;
}

void DateFromDayNumber(Int64 dayNumber, Int32& year, Int32& month, Int32& day) {
  // The century correction is taken from the whole day: taking it from a day number with a
  // time of day moves it half a day early and makes 2100-02-28 afternoon a February 29.
  Int64 a = dayNumber;
  if (dayNumber >= kGregorianStartDay) {
    const Int64 g = FloorToInt((static_cast<Float>(dayNumber) - 1867216.0 - 0.25) / 36524.25);
    a = dayNumber + 1 + g - FloorToInt(static_cast<Float>(g) * 0.25);
  }
  // Floors instead of truncation keep the arithmetic right for days before 4713 BC.
  const Int64 b = FloorToInt((static_cast<Float>(a) - 2438346.0 - 122.1) / 365.25 + 6680.0);
  const Int64 c = FloorToInt(static_cast<Float>(b) * 365.25);
  const Int64 e = FloorToInt(static_cast<Float>(a - c + 1524) / 30.6001);
  const Int64 d = a - FloorToInt(static_cast<Float>(e) * 30.6001) - c + 1524;
  Int64 m = e - 1;
  if (m > 12) m = e - 13;
  Int64 y = m > 2 ? b - 4716 : b - 4715;
  if (y <= 0) y -= 1;
  year = static_cast<Int32>(y);
  month = static_cast<Int32>(m);
  day = static_cast<Int32>(d);
}

Int64 SecondsFromRecord(const DateTimeData& date) {
  const Int64 days = DayNumberFromDate(date.year, date.month, date.day) - kUnixEpochDay;
  return days * 86400 + Int64(date.hour) * 3600 + Int64(date.minute) * 60 + date.second;
}

void RecordFromSeconds(Int64 seconds, DateTimeData& date) {
  const Int64 days = FloorDiv(seconds, 86400);
  const Int64 rest = seconds - days * 86400;
  DateFromDayNumber(days + kUnixEpochDay, date.year, date.month, date.day);
  date.hour = static_cast<Int32>(rest / 3600);
  date.minute = static_cast<Int32>(rest / 60 % 60);
  date.second = static_cast<Int32>(rest % 60);
}

}  // namespace calendar

Int32 DateTimeData::Compare(const DateTimeData& other) const {
  const Int32 a[6] = {year, month, day, hour, minute, second};
  const Int32 b[6] = {other.year, other.month, other.day, other.hour, other.minute, other.second};
  for (int i = 0; i < 6; ++i) {
    if (a[i] == b[i]) continue;
    // Saturated so that extreme field values cannot flip the sign.
    const Int64 diff = Int64(a[i]) - Int64(b[i]);
    if (diff > 2147483647) return 2147483647;
    if (diff < -2147483647) return -2147483647;
    return static_cast<Int32>(diff);
  }
  return 0;
}

Float DateTimeData::ToJulianDay() const {
  const Float j = static_cast<Float>(calendar::DayNumberFromDate(year, month, day));
  return j + ((second / 60.0 + minute) / 60.0 + hour) / 24.0;
}

void DateTimeData::FromJulianDay(Float julianDay) {
  *this = DateTimeData();
  if (std::isnan(julianDay)) {
    SCENEDOC_DEBUGSTOP("c4d_datetime");
    return;
  }
  if (julianDay > calendar::kLargestDayNumber) julianDay = calendar::kLargestDayNumber;
  if (julianDay < -calendar::kLargestDayNumber) julianDay = -calendar::kLargestDayNumber;

  Float x = julianDay;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const Float whole = std::floor(x);
    calendar::DateFromDayNumber(static_cast<Int64>(whole), year, month, day);
    const Float h = (x - whole) * 24.0;
    hour = static_cast<Int32>(h);
    const Float m = (h - hour) * 60.0;
    minute = static_cast<Int32>(m);
    second = static_cast<Int32>((m - minute) * 60.0 + 0.5);
    if (second < 60) return;
    // Rounded up to a full minute: a tenth of a second later lands on the next minute.
    x += 1.1574074074074074e-6;
  }
  if (second > 59) second = 59;
}

Bool IsLeapYear(Int32 year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

Int32 GetDayOfWeek(Int32 year, Int32 month, Int32 day) {
  static const Int32 kMonthKeys[12] = {6, 2, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 1 || month > 12) return -1;
  // Whole centuries, each including its year ending in 99.
  Int32 century;
  if (year >= 1700 && year <= 1799) century = 5;
  else if (year >= 1800 && year <= 1899) century = 3;
  else if (year >= 1900 && year <= 1999) century = 1;
  else if (year >= 2000 && year <= 2099) century = 0;
  else if (year >= 2100 && year <= 2199) century = -2;
  else if (year >= 2200 && year <= 2299) century = -4;
  else return -1;
  if (day < -1000000 || day > 1000000) return -1;  // keeps the sum below from overflowing

  Int32 t = (year % 100) % 28;
  t = t + t / 4 + kMonthKeys[month - 1] + day;
  if (IsLeapYear(year) && month <= 2) t -= 1;
  t += century;
  Int32 r = t % 7;
  if (r < 0) r += 7;
  return (r + 6) % 7;
}

Int32 GetWeekday(Int32 year, Int32 month, Int32 day) {
  const Int32 weekday = GetDayOfWeek(year, month, day);
  return weekday < 0 ? 0 : weekday;
}

void FormatDateTime(String& out, const Char* format, const DateTimeData& date) {
  out = String();
  if (format == nullptr) return;
  // Some C run-times abort on fields outside their ranges; such a record gives no text.
  if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31 || date.hour < 0 ||
      date.hour > 23 || date.minute < 0 || date.minute > 59 || date.second < 0 || date.second > 60) {
    SCENEDOC_DEBUGSTOP("c4d_datetime");
    return;
  }
  std::tm tm;
  std::memset(&tm, 0, sizeof(tm));
  const Int64 yearsSince1900 = Int64(date.year) - 1900;
  tm.tm_year = static_cast<int>(yearsSince1900 < -2147483647 ? -2147483647 : yearsSince1900);
  tm.tm_mon = date.month - 1;
  tm.tm_mday = date.day;
  tm.tm_hour = date.hour;
  tm.tm_min = date.minute;
  tm.tm_sec = date.second;
  tm.tm_isdst = 0;
  tm.tm_wday = (GetDayOfWeek(date.year, date.month, date.day) + 1) % 7;  // the C run-time counts from Sunday
  char buffer[512];
  const size_t n = std::strftime(buffer, sizeof(buffer), format, &tm);
  buffer[n < sizeof(buffer) ? n : sizeof(buffer) - 1] = 0;
  out.SetCString(buffer, static_cast<Int32>(n), STRING_ENCODING_CODEPAGE);
}

void CopyDateTimeParts(DateTimeData& dst, const DateTimeData& src, Bool datePart, Bool timePart) {
  if (datePart) {
    dst.year = src.year;
    dst.month = src.month;
    dst.day = src.day;
  }
  if (timePart) {
    dst.hour = src.hour;
    dst.minute = src.minute;
    dst.second = src.second;
  }
}

}  // namespace scenedoc
