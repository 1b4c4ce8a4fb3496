// Time and calendar of the Core Foundation stand-in, over the C library's time zone rules.
#include <CoreFoundation/CoreFoundation.h>

#include <time.h>

#include <cmath>
#include <new>

#include "standin_object.h"

using standin::kAbsoluteTimeEpoch;

namespace {

// Splits an absolute time into whole POSIX seconds (floored) and the fraction.
time_t ToPosix(CFAbsoluteTime at, double& fraction) {
  const double posix = at + kAbsoluteTimeEpoch;
  // Floored, not truncated, so the fraction lies in 0 to below 1 before 1970 too: -0.25 splits
  // into second -1 and fraction 0.75.
  const double whole = std::floor(posix);
  fraction = posix - whole;
  return static_cast<time_t>(whole);
}

}  // namespace

extern "C" {

CFAbsoluteTime CFAbsoluteTimeGetCurrent(void) {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<double>(ts.tv_sec) - kAbsoluteTimeEpoch + static_cast<double>(ts.tv_nsec) * 1e-9;
}

CFTimeZoneRef CFTimeZoneCopySystem(void) {
  // Reads TZ again, so a change made since the last call counts. The object only marks local time
  // as wanted: the functions here test it for null and read nothing from it.
  tzset();
  return new (std::nothrow) standin::CFTimeZoneObject;
}

CFTimeInterval CFTimeZoneGetSecondsFromGMT(CFTimeZoneRef tz, CFAbsoluteTime at) {
  if (!tz) return 0.0;
  double fraction = 0.0;
  const time_t t = ToPosix(at, fraction);
  struct tm local;
  if (!localtime_r(&t, &local)) return 0.0;
  // Seconds east of UTC with the daylight saving in force at that moment, so one zone can give
  // 3600 in winter and 7200 in summer.
  return static_cast<double>(local.tm_gmtoff);
}

CFAbsoluteTime CFGregorianDateGetAbsoluteTime(CFGregorianDate gdate, CFTimeZoneRef tz) {
  struct tm parts = {};
  parts.tm_year = gdate.year - 1900;
  parts.tm_mon = gdate.month - 1;
  parts.tm_mday = gdate.day;
  parts.tm_hour = gdate.hour;
  parts.tm_min = gdate.minute;
  // tm_sec holds whole seconds only, so 59.75 goes in as 59 and the 0.75 is added back to the
  // result.
  const double whole = std::floor(gdate.second);
  parts.tm_sec = static_cast<int>(whole);
  time_t t;
  if (tz) {
    // Lets mktime find out whether daylight saving applies; 0 would read a summer time as standard
    // time and land an hour off.
    parts.tm_isdst = -1;
    t = mktime(&parts);
  } else {
    t = timegm(&parts);
  }
  return static_cast<double>(t) - kAbsoluteTimeEpoch + (gdate.second - whole);
}

CFGregorianDate CFAbsoluteTimeGetGregorianDate(CFAbsoluteTime at, CFTimeZoneRef tz) {
  double fraction = 0.0;
  const time_t t = ToPosix(at, fraction);
  struct tm parts = {};
  if (tz) {
    localtime_r(&t, &parts);
  } else {
    gmtime_r(&t, &parts);
  }
  CFGregorianDate g;
  g.year = parts.tm_year + 1900;
  g.month = static_cast<int8_t>(parts.tm_mon + 1);
  g.day = static_cast<int8_t>(parts.tm_mday);
  g.hour = static_cast<int8_t>(parts.tm_hour);
  g.minute = static_cast<int8_t>(parts.tm_min);
  g.second = parts.tm_sec + fraction;
  return g;
}

}  // extern "C"
