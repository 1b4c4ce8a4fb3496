// Runs of vemro-host at once that write one file: every write holds its temporary file from its
// creation until the file has moved onto its place, so that no other run takes it for one that a
// killed run left (and removes it) while its writer is between closing and moving it.
#include <gmock/gmock.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host_test_support.h"
#include "run_program.h"
#include "sanitized_build.h"

namespace hosttest {
namespace {


constexpr int kRunsAtOnce = 4;

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

class RunsAtOnce : public HostTest {};

TEST_F(RunsAtOnce, EveryWriteOfOneFileSucceeds) {
  const std::string target = home_ + "/out/one.c4d";
  std::filesystem::create_directory(home_ + "/out");
  // A sanitized run takes several times as long: fewer writes there, as many at once.
  constexpr int kSaves = vemrotest::kSanitizedBuild ? 100 : 250;
  std::vector<std::string> saves;
  for (int i = 0; i < kSaves; ++i) saves.insert(saves.end(), {"--save", target});
  // A run that stores settings writes once, at its end: each of these is a process of its own.
#if defined(_WIN32)
  // Each process start costs many times as much under the emulator.
  constexpr int kCommandRuns = 10;
#else
  constexpr int kCommandRuns = vemrotest::kSanitizedBuild ? 20 : 50;
#endif
  const struct {
    const char* what;
    std::vector<std::string> actions;  // one run's
    int runs;                          // one after the other, beside the others' runs
    std::size_t saved;                 // the saves a run makes
  } cases[] = {
      // An empty document saved kSaves times by each of the runs.
      {"saves of one target", saves, 1, kSaves},
      // The test plug-in's command counts its runs in its settings, so each run stores them.
      {"settings of one home", {"--command", std::to_string(ID_DIALOG_COMMAND)}, kCommandRuns, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::vector<vemrotest::ProgramRun>> results(kRunsAtOnce);
    std::vector<std::thread> threads;
    for (int t = 0; t < kRunsAtOnce; ++t) {
      threads.emplace_back([&, t] {
        std::vector<std::string> args = {"--home", home_ + "/home", "--plugin", HOST_TEST_PLUGIN};
        args.insert(args.end(), c.actions.begin(), c.actions.end());
        for (int i = 0; i < c.runs; ++i) results[t].push_back(vemrotest::RunProgram(HOST_RUNNER, args));
      });
    }
    for (std::thread& thread : threads) thread.join();
    int failed = 0;
    for (const auto& runs : results) {
      for (const vemrotest::ProgramRun& r : runs) {
        const bool ok = r.status == 0 && Count(r.out, "Saved ") == c.saved &&
                        r.out.find("The settings were not stored") == std::string::npos;
        if (!ok && failed++ == 0) ADD_FAILURE() << r.out;
      }
    }
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Names(home_ + "/out"), std::set<std::string>{"one.c4d"});
    EXPECT_EQ(Names(home_ + "/home/prefs"), std::set<std::string>{"world_plugins.prefs"});
  }
}

}  // namespace
}  // namespace hosttest
