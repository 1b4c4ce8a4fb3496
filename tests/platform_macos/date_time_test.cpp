// Clock, time zone and identifiers of the macOS build, and the library's date conversions on
// top of them. The process runs in a zone with daylight saving: UTC+1, UTC+2 in summer.
#include <stdlib.h>
#include <time.h>

#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "c4d_datetime.h"
#include "c4d_guid.h"
#include "c4d_string.h"
#include "platform_system.h"
#include "platform_time.h"

using namespace scenedoc;

namespace {

// Set before anything asks for the zone: the zone is taken once per process.
const bool kZoneSet = [] {
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  return true;
}();

Int64 UtcSeconds(int year, int month, int day, int hour, int minute, int second) {
  struct tm parts = {};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  return static_cast<Int64>(timegm(&parts));
}

TEST(MacTimeZone, OffsetFollowsDaylightSavingFarIntoPastAndFuture) {
  ASSERT_TRUE(kZoneSet);
  platform::TimeZoneInit();
  const struct {
    Int64 utc;
    Int32 offset;
  } cases[] = {
      {UtcSeconds(2024, 1, 15, 12, 0, 0), 3600},
      {UtcSeconds(2024, 7, 1, 12, 0, 0), 7200},
      {UtcSeconds(2024, 3, 31, 0, 59, 59), 3600},  // last second before the change
      {UtcSeconds(2024, 3, 31, 1, 0, 0), 7200},
      {UtcSeconds(2050, 7, 1, 0, 0, 0), 7200},
      {UtcSeconds(1950, 1, 1, 0, 0, 0), 3600},
  };
  for (const auto& c : cases) {
    Int32 offset = 0;
    ASSERT_TRUE(platform::TimeZoneOffsetAt(c.utc, offset));
    EXPECT_EQ(offset, c.offset) << c.utc;
  }
}

TEST(MacTimeZone, NowAgreesWithTheSystemClock) {
  // time() reads the coarse clock, which can lag a few milliseconds behind the
  // precise one the platform reads: take both bounds from the precise clock.
  const auto preciseSeconds = [] {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<Int64>(ts.tv_sec);
  };
  const Int64 before = preciseSeconds();
  const Int64 now = platform::TimeNowSeconds();
  const Int64 after = preciseSeconds();
  EXPECT_GE(now, before);
  EXPECT_LE(now, after);

  // The wall clock in local time is the UTC clock shifted by the zone's offset.
  UInt16 parts[6] = {};
  const time_t t0 = time(nullptr);
  platform::LocalTimeParts(parts);
  struct tm local;
  localtime_r(&t0, &local);
  if (local.tm_sec < 58) {  // the minute did not turn between the two readings
    EXPECT_EQ(parts[0], local.tm_year + 1900);
    EXPECT_EQ(parts[1], local.tm_mon + 1);
    EXPECT_EQ(parts[2], local.tm_mday);
    EXPECT_EQ(parts[3], local.tm_hour);
    EXPECT_EQ(parts[4], local.tm_min);
  }
}

TEST(MacDates, LocalToUtcAndBack) {
  const struct {
    DateTimeData local;
    DateTimeData utc;
  } cases[] = {
      {{2024, 5, 15, 8, 3, 9}, {2024, 5, 15, 6, 3, 9}},
      {{2024, 1, 1, 0, 30, 0}, {2023, 12, 31, 23, 30, 0}},
      {{1970, 1, 1, 2, 0, 1}, {1970, 1, 1, 1, 0, 1}},
      {{2038, 1, 18, 19, 0, 0}, {2038, 1, 18, 18, 0, 0}},
      {{2050, 6, 1, 12, 0, 0}, {2050, 6, 1, 10, 0, 0}},
  };
  for (const auto& c : cases) {
    DateTimeData utc;
    EXPECT_TRUE(c.local.LocalToUtc(utc)) << c.local.year;
    EXPECT_EQ(utc, c.utc) << c.local.year;
    DateTimeData back;
    EXPECT_TRUE(c.utc.UtcToLocal(back)) << c.local.year;
    EXPECT_EQ(back, c.local) << c.local.year;
  }
}

TEST(MacDates, FormatWithWeekday) {
  const DateTimeData date{2024, 5, 15, 8, 3, 9};
  String text;
  FormatDateTime(text, "%Y/%m/%d %H:%M:%S %A", date);
  char buf[64] = {};
  text.GetCString(buf, sizeof(buf));
  EXPECT_STREQ(buf, "2024/05/15 08:03:09 Wednesday");
}

TEST(MacGuid, EveryIdIsNew) {
  std::set<std::string> seen;
  for (int i = 0; i < 64; ++i) {
    UChar bytes[16] = {};
    ASSERT_TRUE(platform::GenerateGuid(bytes));
    EXPECT_TRUE(seen.insert(std::string(reinterpret_cast<char*>(bytes), 16)).second);
  }
  Uuid a, b;
  CreateGuid(a);
  CreateGuid(b);
  EXPECT_NE(std::memcmp(a.GetBytes(), b.GetBytes(), 16), 0);
}

}  // namespace
