/*
 * Checks small system queries: processor count, millisecond timer, local time, the debug stop and
 * the writer's id and name. Values that depend on the machine are tested against ranges or the C
 * library, the fixed ones exactly.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <thread>

#include "c4d_debug.h"
#include "c4d_memory.h"
#include "c4d_string.h"
#include "c4d_system.h"

namespace scenedoc {
namespace {

TEST(SystemValues, CpuCountIsBetweenOneAndTheCap) {
  Int32 n = GetCpuCount();
  EXPECT_GE(n, 1);
  EXPECT_LE(n, CPU_COUNT_MAX);
}

TEST(SystemValues, TimerNeverGoesBackwards) {
  Int64 previous = GetTimerMilliseconds();
  for (int i = 0; i < 1000; ++i) {
    // The loop reads GetMilliseconds against a start from GetTimerMilliseconds, so both must run
    // on the same time base.
    Int64 now = GetMilliseconds();
    ASSERT_GE(now, previous);
    previous = now;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // One millisecond less than the sleep is allowed, as the timer counts in whole milliseconds.
  EXPECT_GE(GetTimerMilliseconds() - previous, 19);
}

TEST(SystemValues, LocalTimeMatchesTheCalendar) {
  SystemLocalTime t;
  std::time_t before = std::time(nullptr);
  GetSystemLocalTime(t);
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &before);
#else
  localtime_r(&before, &local);
#endif
  // tm_year counts from 1900. Just the year is compared, because smaller fields may move on
  // between the two clock readings.
  EXPECT_EQ(t.year, local.tm_year + 1900);
  EXPECT_GE(t.month, 1);
  EXPECT_LE(t.month, 12);
  EXPECT_GE(t.day, 1);
  EXPECT_LE(t.day, 31);
  EXPECT_LE(t.hour, 23);
  EXPECT_LE(t.minute, 59);
  EXPECT_LE(t.second, 59);
}

TEST(DebugStopTest, DoesNothingWithoutDebuggerWhateverTheSwitches) {
  // No debugger is attached to the test program: every combination returns normally.
  for (Int32 enabled : {0, 1}) {
    for (Bool suppressed : {false, true}) {
      SetDebugStopEnabled(enabled);
      SetDebugStopSuppressed(suppressed);
      DebugStop(__LINE__, "c4d_system_test");
      SCENEDOC_DEBUGSTOP("c4d_system_test");
      DebugStop(1, nullptr);
    }
  }
  // The switches outlive the test, so they are put back for the tests that follow.
  SetDebugStopEnabled(0);
  SetDebugStopSuppressed(false);
}

TEST(WriterInfo, AlwaysTheImportersIdAndName) {
  // Filled with other values first, to show that both are overwritten.
  Int32 id = 7;
  String name("something else");
  GetWriterInfo(id, name);
  EXPECT_EQ(id, 1033608);
  EXPECT_TRUE(name == String("Vemro importer"));
  GetWriterInfo(id, name);
  EXPECT_EQ(id, 1033608);
  EXPECT_EQ(name.GetLength(), 14);
}

}  // namespace
}  // namespace scenedoc
