// File times as local date and time.
#include <utime.h>

#include <ctime>

#include "file_fixture.h"

using namespace scenedoc;

// Stamps a file with a known local time and expects the same calendar fields back, then checks
// that unusable names and selectors are refused. Both tests fill a FileDateTime through
// GetFileDateTime.
TEST_F(FileTest, ModificationTimeIsTheFilesLocalTime) {
  WriteRaw("t", Pattern(3));
  // A fixed, known time: 2021-03-04 05:06:07 local.
  struct tm when = {};
  // tm_year counts from 1900 and tm_mon from 0, so 121 and 2 mean March 2021.
  when.tm_year = 121;
  when.tm_mon = 2;
  when.tm_mday = 4;
  when.tm_hour = 5;
  when.tm_min = 6;
  when.tm_sec = 7;
  // A negative value lets mktime work out whether daylight saving applied.
  when.tm_isdst = -1;
  const time_t stamp = mktime(&when);
  struct utimbuf times = {};
  times.actime = stamp;
  times.modtime = stamp;
  ASSERT_EQ(utime(PathOf("t").c_str(), &times), 0);

  for (Int32 which : {FILETIME_MODIFIED, FILETIME_ACCESSED}) {
    FileDateTime t;
    ASSERT_TRUE(GetFileDateTime(NameOf("t"), which, t)) << which;
    EXPECT_EQ(t.year, 2021);
    EXPECT_EQ(t.month, 3);
    EXPECT_EQ(t.day, 4);
    EXPECT_EQ(t.hour, 5);
    EXPECT_EQ(t.minute, 6);
    EXPECT_EQ(t.second, 7);
  }
}

TEST_F(FileTest, FileTimeFailuresReportFalseAndAnEmptyRecord) {
  WriteRaw("t", Pattern(1));
  struct Case {
    Filename name;
    Int32 which;
  };
  const Case cases[] = {
      {NameOf("missing"), FILETIME_MODIFIED},
      {NameOf("t"), 3},
      {NameOf("t"), -1},
      {Filename(), FILETIME_MODIFIED},
      {Filename("preset://lib/item"), FILETIME_MODIFIED},
  };
  for (const Case& c : cases) {
    FileDateTime t;
    // A nonzero start value shows whether the failed call cleared the record.
    t.year = 99;
    EXPECT_FALSE(GetFileDateTime(c.name, c.which, t));
    if (!c.name.IsPreset()) {
      EXPECT_EQ(t.year, 0);
    }
  }
}
