// Every program a test starts runs within bounds: one that hangs, or leaves something running
// that holds its output open, is killed with all it started once its time is up, and one that
// grows past its memory ceiling fails there, so that a broken change fails its test in a minute
// instead of taking the machine.
#include <gmock/gmock.h>

#include <chrono>
#include <string>
#include <vector>

#include "run_program.h"

namespace importtest {
namespace {

#if !defined(_WIN32)

using ::testing::HasSubstr;

TEST(ProgramBounds, AProgramPastItsTimeIsKilledWithWhatItStarted) {
  struct Case {
    const char* what;
    const char* script;
  };
  const Case cases[] = {
      {"a program that waits for ever", "exec sleep 600"},
      {"a shell whose child holds the output open", "sleep 600 & wait"},
      {"a child left running after its shell ended", "sleep 600 & exit 0"},
  };
  vemrotest::Bounds bounds;
  bounds.seconds = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto start = std::chrono::steady_clock::now();
    const vemrotest::ProgramRun run = vemrotest::RunProgram(
        "/bin/sh", {"-c", c.script}, {}, vemrotest::Streams::Both, vemrotest::OutputWatch(), "", bounds);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 30.0);
    EXPECT_THAT(run.out, HasSubstr("ran past its 2 s and was killed"));
    EXPECT_NE(run.status, 0);
  }
}

TEST(ProgramBounds, AProgramGrowingPastItsCeilingFailsThere) {
  vemrotest::Bounds bounds;
  bounds.megabytes = 100;
  if (vemrotest::kSanitizedBuild) {
    // Sanitized programs get the ceiling as their sanitizer's option.
    const vemrotest::ProgramRun run = vemrotest::RunProgram(
        "/usr/bin/env", {}, {{"ASAN_OPTIONS", "detect_leaks=1"}}, vemrotest::Streams::Both, vemrotest::OutputWatch(),
        "", bounds);
    EXPECT_THAT(run.out, HasSubstr("ASAN_OPTIONS=detect_leaks=1:hard_rss_limit_mb=100\n"));
    return;
  }
  // Some 200 MB in a shell variable.
  const vemrotest::ProgramRun run =
      vemrotest::RunProgram("/bin/bash", {"-c", "x=$(head -c 200000000 /dev/zero | tr '\\0' a); echo grown ${#x}"},
                            {}, vemrotest::Streams::Both, vemrotest::OutputWatch(), "", bounds);
  EXPECT_NE(run.status, 0) << run.out;
  EXPECT_THAT(run.out, ::testing::Not(HasSubstr("grown 200000000"))) << run.out;
}

#endif

}  // namespace
}  // namespace importtest
