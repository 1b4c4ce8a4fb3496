#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "c4d_datetime.h"
#include "time_fixture.h"

using scenedoc::DateTimeData;
using scenedoc::Int32;
using scenedoc::Int64;

namespace {



// Zones written as POSIX rules, so the tests need no zone database on the machine.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
constexpr const char* kKolkata = "IST-5:30";

// Runs each test in a time zone of its choosing and restores the process's zone afterwards.
class ZoneTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TZ");
    _hadZone = old != nullptr;
    if (_hadZone) _oldZone = old;
  }
  void TearDown() override {
    if (_hadZone) setenv("TZ", _oldZone.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    scenedoc::ResetTimeSource();
  }
  static void UseZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

 private:
  bool _hadZone = false;
  std::string _oldZone;
};

struct ZoneCase {
  const char* zone;
  DateTimeData local;
  DateTimeData utc;
};

}  // namespace

TEST_F(ZoneTest, LocalAndUtcConvertBothWays) {
  const ZoneCase cases[] = {
      {"UTC0", Date(2024, 5, 15, 8, 3, 9), Date(2024, 5, 15, 8, 3, 9)},
      {kBerlin, Date(2024, 1, 15, 12, 0, 0), Date(2024, 1, 15, 11, 0, 0)},
      {kBerlin, Date(2024, 7, 15, 12, 0, 0), Date(2024, 7, 15, 10, 0, 0)},
      {kBerlin, Date(2024, 1, 1, 0, 30, 0), Date(2023, 12, 31, 23, 30, 0)},  // across the year
      {kNewYork, Date(2024, 2, 28, 20, 0, 0), Date(2024, 2, 29, 1, 0, 0)},   // into a leap day
      {kKolkata, Date(2024, 3, 1, 3, 0, 0), Date(2024, 2, 29, 21, 30, 0)},
      // Outside 1970 to 2038: the same rules apply.
      {kBerlin, Date(1950, 1, 15, 12, 0, 0), Date(1950, 1, 15, 11, 0, 0)},
      {kBerlin, Date(2050, 12, 24, 18, 0, 0), Date(2050, 12, 24, 17, 0, 0)},
      {kNewYork, Date(2100, 3, 1, 2, 0, 0), Date(2100, 3, 1, 7, 0, 0)},  // no leap day in 2100
      {kNewYork, Date(1900, 1, 1, 0, 0, 0), Date(1900, 1, 1, 5, 0, 0)},
      {kBerlin, Date(1970, 1, 1, 0, 0, 0), Date(1969, 12, 31, 23, 0, 0)},
      {kKolkata, Date(3000, 12, 31, 23, 59, 59), Date(3000, 12, 31, 18, 29, 59)},
  };
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + Text(c.local));
    UseZone(c.zone);
    DateTimeData out;
    EXPECT_TRUE(c.local.LocalToUtc(out));
    EXPECT_EQ(Text(out), Text(c.utc));
    EXPECT_TRUE(c.utc.UtcToLocal(out));
    EXPECT_EQ(Text(out), Text(c.local));
  }
}

TEST_F(ZoneTest, ClockChangesTakeDaylightSavingFirst) {
  UseZone(kBerlin);
  const ZoneCase cases[] = {
      // 02:30 does not exist on 2024-03-31: read with the winter offset, i.e. as 03:30 summer time.
      {kBerlin, Date(2024, 3, 31, 2, 30, 0), Date(2024, 3, 31, 1, 30, 0)},
      // 02:30 occurs twice on 2024-10-27: the summer-time one, the earlier instant.
      {kBerlin, Date(2024, 10, 27, 2, 30, 0), Date(2024, 10, 27, 0, 30, 0)},
      {kBerlin, Date(2024, 10, 27, 3, 0, 0), Date(2024, 10, 27, 2, 0, 0)},
      {kBerlin, Date(2024, 3, 31, 3, 0, 0), Date(2024, 3, 31, 1, 0, 0)},
  };
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(Text(c.local));
    DateTimeData out;
    EXPECT_TRUE(c.local.LocalToUtc(out));
    EXPECT_EQ(Text(out), Text(c.utc));
  }
  // Both instants of the repeated hour read back as 02:30 local.
  DateTimeData local;
  EXPECT_TRUE(Date(2024, 10, 27, 1, 30, 0).UtcToLocal(local));
  EXPECT_EQ(Text(local), "2024-10-27 02:30:00");
}

TEST_F(ZoneTest, ToTimeAndFromTime) {
  UseZone(kBerlin);
  EXPECT_EQ(Date(1970, 1, 1, 1, 0, 0).ToTime(), 0);
  EXPECT_EQ(Date(2024, 7, 15, 12, 0, 0).ToTime(), 1721037600);
  EXPECT_EQ(Date(1960, 1, 1, 1, 0, 0).ToTime(), -315619200);
  EXPECT_EQ(Date(2100, 1, 1, 1, 0, 0).ToTime(), 4102444800);

  const struct {
    bool date, time;
    const char* expected;
  } cases[] = {
      {true, true, "2024-07-15 12:00:00"},
      {true, false, "2024-07-15 06:07:08"},
      {false, true, "1999-01-02 12:00:00"},
      {false, false, "1999-01-02 06:07:08"},
  };
  for (const auto& c : cases) {
    DateTimeData date = Date(1999, 1, 2, 6, 7, 8);
    DateTimeData copy;
    date.FromTime(1721037600u, c.date, c.time, &copy);
    EXPECT_EQ(Text(date), c.expected);
    EXPECT_EQ(Text(copy), c.expected);
  }
  // The largest unsigned count of seconds is a date in 2106.
  DateTimeData late;
  late.FromTime(4294967295u, true, true);
  EXPECT_EQ(Text(late), "2106-02-07 07:28:15");
}

namespace {

Int64 FixedClock(void* seconds) { return *static_cast<Int64*>(seconds); }

}  // namespace

TEST_F(ZoneTest, InjectedClockDrivesLocalAndUtcTime) {
  Int64 instant = 1729989000;  // 2024-10-27 00:30:00 UTC, the first 02:30 in Berlin
  scenedoc::SetTimeSource(&FixedClock, &instant);
  UseZone(kBerlin);

  DateTimeData local;
  scenedoc::GetLocalDateTime(&local);
  EXPECT_EQ(Text(local), "2024-10-27 02:30:00");
  DateTimeData utc;
  EXPECT_TRUE(scenedoc::GetUtcDateTime(utc));
  EXPECT_EQ(Text(utc), "2024-10-27 00:30:00");

  // The second 02:30 of that night: UTC still comes straight from the instant.
  instant += 3600;
  EXPECT_TRUE(scenedoc::GetUtcDateTime(utc));
  EXPECT_EQ(Text(utc), "2024-10-27 01:30:00");
  scenedoc::GetLocalDateTime(&local);
  EXPECT_EQ(Text(local), "2024-10-27 02:30:00");

  // Before 1970 the clock still reads correctly.
  instant = -86400 * 365LL * 100;
  EXPECT_TRUE(scenedoc::GetUtcDateTime(utc));
  EXPECT_EQ(Text(utc), "1870-01-25 00:00:00");

  scenedoc::GetLocalDateTime(nullptr);  // only prepares the zone
  scenedoc::ResetTimeSource();
  UseZone("UTC0");
  EXPECT_TRUE(scenedoc::GetUtcDateTime(utc));
  const Int64 now = static_cast<Int64>(std::time(nullptr));
  // The system clock again: within a minute of the C library's clock.
  const Int64 read = Date(utc.year, utc.month, utc.day, utc.hour, utc.minute, utc.second).ToTime();
  EXPECT_LE(std::llabs(read - now), 60);
}
