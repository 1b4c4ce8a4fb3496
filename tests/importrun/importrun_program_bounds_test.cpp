// Every program a test starts runs within bounds: one that hangs, or leaves something running
// that holds its output open, is killed with all it started once its time is up, and one that
// grows past its memory ceiling fails there, so that a broken change fails its test in a minute
// instead of taking the machine. What a program leaves running ends with its run also when it
// ended in time, and runs from several threads at once keep to their own output.
#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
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
    // Ended by its bound, not by the sleep it waits for: that could end no sooner than 600 s.
    EXPECT_LT(seconds, 600.0);
    EXPECT_THAT(run.out, HasSubstr("ran past its 2 s and was killed"));
    EXPECT_NE(run.status, 0);
  }
}

// Whether the process runs: gone, or ended and not yet reaped, is not running.
bool Running(pid_t pid) {
#if defined(__linux__)
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const size_t name = line.rfind(')');
  return name == std::string::npos || name + 2 >= line.size() ||
         (line[name + 2] != 'Z' && line[name + 2] != 'X');
#else
  return kill(pid, 0) == 0;
#endif
}

TEST(ProgramBounds, WhatAProgramLeftRunningEndsWithARunInTime) {
  // The child lets go of the output, so the run ends with the shell, in time.
  const vemrotest::ProgramRun run =
      vemrotest::RunProgram("/bin/sh", std::vector<std::string>{"-c", "sleep 97 >/dev/null 2>&1 & echo $!"});
  ASSERT_EQ(run.status, 0) << run.out;
  const pid_t sleeper = static_cast<pid_t>(std::atol(run.out.c_str()));
  ASSERT_GT(sleeper, 1) << run.out;
  // A killed process may take a moment to go; the bound only keeps the test from waiting for the
  // sleep's own end.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool gone = false;
  while (!(gone = !Running(sleeper)) && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(gone) << "the sleep started by the run still runs";
  if (!gone) kill(sleeper, SIGKILL);
}

#if defined(__linux__)
// A program started while a run of another thread goes on holds none of that run's pipe: one that
// held its end would keep that run waiting for the end of its own output.
TEST(ProgramBounds, RunsFromTwoThreadsKeepToTheirOwnPipes) {
  std::mutex lock;
  std::condition_variable told;
  std::string longOutput;
  vemrotest::Bounds bounds;
  bounds.seconds = 20;
  // It tells its number and its output's pipe, and waits to be killed.
  std::thread longRun([&] {
    vemrotest::RunProgram("/bin/sh", {"-c", "echo $$; readlink /proc/$$/fd/1; exec sleep 30"}, {},
                          vemrotest::Streams::Both,
                          [&](const std::string& out) {
                            std::lock_guard<std::mutex> guard(lock);
                            longOutput = out;
                            told.notify_all();
                          },
                          "", bounds);
  });
  std::string said;
  {
    std::unique_lock<std::mutex> guard(lock);
    told.wait_for(guard, std::chrono::seconds(20), [&] { return longOutput.find("pipe:[") != std::string::npos; });
    said = longOutput;
  }
  const size_t pipeAt = said.find("pipe:[");
  if (pipeAt != std::string::npos) {
    const std::string longPipe = said.substr(pipeAt, said.find('\n', pipeAt) - pipeAt);
    const vemrotest::ProgramRun listing = vemrotest::RunProgram("/bin/ls", std::vector<std::string>{"-l", "/proc/self/fd"});
    EXPECT_EQ(listing.status, 0) << listing.out;
    EXPECT_THAT(listing.out, HasSubstr("pipe:["));  // its own output
    EXPECT_THAT(listing.out, ::testing::Not(HasSubstr(longPipe))) << listing.out;
  }
  EXPECT_NE(pipeAt, std::string::npos) << said;
  const pid_t longProgram = static_cast<pid_t>(std::atol(said.c_str()));
  if (longProgram > 1) kill(longProgram, SIGKILL);
  longRun.join();
}
#endif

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
