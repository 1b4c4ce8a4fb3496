// The allocation sweep's command lines: vemro-alloc-sweep reads its numbers as vemro-sample does
// and refuses a wrong one with the usage before any run; scripts/alloc-sweep refuses what the
// sweep refuses before its build.
#include <gmock/gmock.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "run_program.h"
#include "test_temp_folder.h"

namespace importtest {
namespace {

// The sweep is built where the runner with the allocation failure switch is.
#if defined(VEMRO_HOST_FAULTS_RUNNER)

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A stand-in runner and stand-ins of cmake and dpkg-query on the PATH, each leaving a mark when
// started.
class AllocSweepOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = vemrotest::MakeTempFolder("vemro_sweep_options_");
    fs::create_directories(folder_ + "/bin");
    for (const char* program : {"runner", "cmake", "dpkg-query"}) {
      const std::string path = folder_ + "/bin/" + program;
      std::ofstream(path) << "#!/bin/sh\n: > \"$0.called\"\nexit 1\n";
      fs::permissions(path, fs::perms::owner_all);
    }
  }
  void TearDown() override { vemrotest::RemoveTree(folder_); }

  bool Started(const std::string& program) const { return fs::exists(folder_ + "/bin/" + program + ".called"); }

  vemrotest::ProgramRun RunSweep(const std::vector<std::string>& words,
                                 const std::vector<vemrotest::EnvChange>& env = {}) const {
    std::vector<std::string> args{"--runner", folder_ + "/bin/runner", "--plugin", folder_ + "/plugin.so", "--kind",
                                  "hooks"};
    args.insert(args.end(), words.begin(), words.end());
    return vemrotest::RunProgram(std::string(VEMRO_BUILD_ROOT) + "/tests/support/vemro-alloc-sweep", args, env);
  }

  vemrotest::ProgramRun RunScript(const std::vector<std::string>& words) const {
    std::vector<std::string> args{(fs::path(VEMRO_IMPORT_SCRIPT).parent_path() / "alloc-sweep").string()};
    args.insert(args.end(), words.begin(), words.end());
    const char* path = std::getenv("PATH");
    return vemrotest::RunProgram(
        "/bin/bash", args,
        {{"VEMRO_BUILD_DIR", Build()}, {"PATH", folder_ + "/bin:" + (path != nullptr ? path : "/usr/bin:/bin")}});
  }
  std::string Build() const { return folder_ + "/fresh-build"; }

  std::string folder_;
};

struct WrongLine {
  std::vector<std::string> words;
  std::string says;
};

// A command line as a trace shows it, each word bracketed (an empty one too).
std::string Shown(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& w : words) line += "[" + w + "] ";
  return line;
}

// Command lines the sweep refuses, and what it says of each.
std::vector<WrongLine> WrongLines() {
  const std::string versions = "20010, 20011, 20012, 20013, 20200, 20500";
  const std::map<std::string, std::string> ranges = {
      {"--every", "1 to 2000000000"}, {"--sample", "1 to 2000000000"}, {"--seed", "0 to 4294967295"},
      {"--jobs", "1 to 256"},         {"--polygons", "1 to 2000000000"}, {"--version", ""},
      {"--site-frames", "1 to 8"},    {"--sites", "1 to 2000000000"},    {"--material-mode", "1 to 3"},
      {"--first", "1 to 2000000000"}};
  const auto refused = [&](const std::string& option, const std::string& value) {
    const std::string range = ranges.at(option);
    return WrongLine{{option, value},
                     option + (range.empty() ? " takes a version the writer writes, " + versions + "; "
                                             : " takes a whole number in decimal digits, " + range + ", ") +
                         "not \"" + value + "\""};
  };
  std::vector<WrongLine> cases;
  for (const auto& range : ranges) {
    const std::string& option = range.first;
    for (const char* value : {"abc", "12abc", "-5", "2.13", "99999999999", "", " 5", "0x10", "+7"})
      cases.push_back(refused(option, value));
    // The value left out, the option last.
    cases.push_back({{"--start-only", option},
                     option + (range.second.empty() ? " needs a version after it: " + versions
                                                    : " needs a whole number after it, " + range.second)});
  }
  // Just outside each range; a version between those written.
  for (const auto& wrong : std::vector<std::pair<std::string, std::string>>{{"--every", "0"},
                                                                            {"--sample", "0"},
                                                                            {"--jobs", "0"},
                                                                            {"--jobs", "257"},
                                                                            {"--polygons", "0"},
                                                                            {"--polygons", "2000000001"},
                                                                            {"--site-frames", "0"},
                                                                            {"--site-frames", "9"},
                                                                            {"--sites", "0"},
                                                                            {"--first", "0"},
                                                                            {"--material-mode", "0"},
                                                                            {"--material-mode", "4"},
                                                                            {"--seed", "4294967296"},
                                                                            {"--seed", "000000000004294967296"},
                                                                            {"--version", "20300"}})
    cases.push_back(refused(wrong.first, wrong.second));
  // A wrong number after right ones.
  cases.push_back({{"--jobs", "2", "--every", "5", "--polygons", "60x"},
                   "--polygons takes a whole number in decimal digits, 1 to 2000000000, not \"60x\""});
  // The path a word of its own, and the start alone opening nothing.
  for (const char* value : {"Open", "opened", "", "open ", "both", "commands"})
    cases.push_back({{"--path", value},
                     "--path takes open, import, command or read-back, not \"" + std::string(value) + "\""});
  cases.push_back({{"--start-only", "--path"}, "--path needs open, import, command or read-back after it"});
  for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
           {"--path", "open", "--start-only"}, {"--start-only", "--path", "import", "--path", "open"}})
    cases.push_back({words, "--start-only opens no scene: it does not go with --path open"});
  cases.push_back(
      {{"--path", "command", "--start-only"}, "--start-only opens no scene: it does not go with --path command"});
  cases.push_back(
      {{"--start-only", "--path", "read-back"}, "--start-only opens no scene: it does not go with --path read-back"});
  // A read-back saves nothing to judge over an older document.
  cases.push_back({{"--path", "read-back", "--over"}, "--over saves onto a document: --path read-back saves none"});
  // A step is named by the start of its console line.
  cases.push_back({{"--every", "5", "--step"}, "--step needs the start of a console line after it"});
  cases.push_back({{"--step", "", "--every", "5"}, "--step needs the start of a console line after it"});
  // A rerun is an open's; runs as another user save over a document, as --over does otherwise.
  for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
           {"--rerun"}, {"--path", "command", "--rerun"}, {"--rerun", "--path", "import"}})
    cases.push_back({words, "--rerun opens the scene again: it goes with --path open alone"});
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{"--as-user"}, {"--as-user", "--path", "import"}})
    cases.push_back({words, "--as-user saves over a document: it goes with --path open or --path command"});
  cases.push_back({{"--path", "command", "--as-user", "--over"}, "--as-user does not go with --over"});
  cases.push_back({{"--path", "read-back", "--as-user"},
                   "--as-user saves over a document: it goes with --path open or --path command"});
  // An option it does not know, a word that is no option's value.
  cases.push_back({{"--every", "5", "--bogus"}, "unknown option --bogus"});
  cases.push_back({{"--jobs", "2", "stray", "--every", "5"}, "unexpected argument stray"});
  return cases;
}

TEST_F(AllocSweepOptionsTest, ValuesThatAreNotTheOptionsNumbersAreRefusedWithTheUsageBeforeAnyRun) {
  using Case = WrongLine;
  const std::vector<Case> cases = WrongLines();
  for (const Case& c : cases) {
    SCOPED_TRACE(Shown(c.words));
    const vemrotest::ProgramRun r = RunSweep(c.words);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_THAT(r.out, HasSubstr("vemro-alloc-sweep: " + c.says + "\nusage: vemro-alloc-sweep --runner FILE"));
    EXPECT_FALSE(Started("runner")) << r.out;
  }
  // The ends of each range are taken: the sweep starts its undisturbed run, which the stand-in fails.
  const vemrotest::ProgramRun r = RunSweep({"--every", "2000000000", "--sample", "1", "--seed", "4294967295",
                                            "--jobs", "256", "--polygons", "1", "--version", "20010",
                                            "--site-frames", "8", "--sites", "2000000000", "--material-mode", "3",
                                            "--first", "2000000000", "--step", "Dll path: ", "--path", "open"});
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_THAT(r.out, HasSubstr("vemro-alloc-sweep: the undisturbed run failed"));
  EXPECT_TRUE(Started("runner")) << r.out;
}

// An interrupt lets the run going on end, removes its folders and ends the sweep by that signal,
// before it says anything of the run: its temporary folder holds nothing of it.
TEST_F(AllocSweepOptionsTest, AnInterruptedSweepLeavesNoFolderBehind) {
  // The stand-in runner tells the sweep's number and waits to be let go.
  std::ofstream(folder_ + "/bin/runner")
      << "#!/bin/sh\necho $PPID > \"$SWEEP_NUMBER.part\" && mv \"$SWEEP_NUMBER.part\" \"$SWEEP_NUMBER\"\n"
         "while [ ! -e \"$LET_GO\" ]; do sleep 0.05; done\nexit 1\n";
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    const std::string prefix = folder_ + "/" + std::to_string(signal);
    const std::string temporary = prefix + "-tmp", number = prefix + "-number", letGo = prefix + "-go";
    ASSERT_TRUE(fs::create_directory(temporary));
    vemrotest::ProgramRun r;
    std::thread sweep([&] {
      r = RunSweep({"--every", "1"}, {{"TMPDIR", temporary}, {"SWEEP_NUMBER", number}, {"LET_GO", letGo}});
    });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(number) && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const pid_t sweepNumber = static_cast<pid_t>(std::atol(vemrotest::FileBytes(number).c_str()));
    EXPECT_GT(sweepNumber, 1);
    // Sent before the runner can end, so the run ends after the sweep has it.
    if (sweepNumber > 1) kill(sweepNumber, signal);
    std::ofstream(letGo).flush();
    sweep.join();
    EXPECT_EQ(r.status, -1) << r.out;
    EXPECT_THAT(r.out, ::testing::Not(HasSubstr("undisturbed run"))) << r.out;
    EXPECT_EQ(vemrotest::FolderNames(temporary), std::set<std::string>()) << r.out;
  }
}

TEST_F(AllocSweepOptionsTest, ScriptRefusesAnUnknownOptionBeforeTheBuild) {
  struct Case {
    std::vector<std::string> words;
    std::string option;
  };
  const Case cases[] = {{{"--bogus"}, "--bogus"},
                        {{"--every", "5", "--jobs", "8", "--evrey", "3"}, "--evrey"},
                        {{"--start-only", "-x"}, "-x"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    const vemrotest::ProgramRun r = RunScript(c.words);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_THAT(r.out, HasSubstr("scripts/alloc-sweep: unknown option " + c.option + "\n"));
    // The usage once.
    const size_t usage = r.out.find("usage: scripts/alloc-sweep [");
    EXPECT_NE(usage, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("usage:", usage + 1), std::string::npos) << r.out;
    EXPECT_FALSE(Started("cmake")) << r.out;
    EXPECT_FALSE(Started("dpkg-query")) << r.out;
    EXPECT_FALSE(fs::exists(Build()));
  }
  // The sweep's own options and their values go on to the build, which the stand-in fails.
  const vemrotest::ProgramRun r = RunScript({"--every", "5", "--jobs", "8", "--polygons", "200", "--version",
                                             "20200", "--sample", "3", "--seed", "7", "--start-only"});
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_THAT(r.out, HasSubstr("scripts/alloc-sweep: the build failed"));
  EXPECT_TRUE(Started("cmake")) << r.out;
}

// The script judges the values as the sweep does, and says what the sweep says, before the build
// that the sweep's own refusal would come after.
TEST_F(AllocSweepOptionsTest, ScriptRefusesWhatTheSweepRefusesBeforeTheBuild) {
  for (const WrongLine& c : WrongLines()) {
    SCOPED_TRACE(Shown(c.words));
    const vemrotest::ProgramRun r = RunScript(c.words);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_THAT(r.out, HasSubstr("scripts/alloc-sweep: " + c.says + "\nusage: scripts/alloc-sweep ["));
    EXPECT_EQ(r.out.find("usage:"), r.out.rfind("usage:")) << r.out;
    EXPECT_FALSE(Started("cmake")) << r.out;
    EXPECT_FALSE(Started("dpkg-query")) << r.out;
    EXPECT_FALSE(fs::exists(Build()));
  }
  // The ends of each range go on to the build, which the stand-in fails; a number may be written
  // with leading zeros, as the sweep reads it.
  const vemrotest::ProgramRun r = RunScript({"--every", "2000000000", "--sample", "1", "--seed", "04294967295",
                                             "--jobs", "256", "--polygons", "1", "--version", "020010",
                                             "--site-frames", "08", "--sites", "2000000000", "--material-mode",
                                             "03", "--first", "02000000000", "--step", "Dylib loaded: ", "--over",
                                             "--path", "open"});
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_THAT(r.out, HasSubstr("scripts/alloc-sweep: the build failed"));
  EXPECT_TRUE(Started("cmake")) << r.out;
}

// Whether the process has the signal ignored: scripts/alloc-sweep ignores the ending signals once it
// stops, and never again handles them. Linux tells it in the process's status.
bool IgnoresSignal(pid_t process, int signal) {
#if defined(__linux__)
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("SigIgn:", 0) == 0)
      return (std::strtoull(line.c_str() + 7, nullptr, 16) >> (signal - 1) & 1) != 0;
  return false;
#else
  // Not to be told here: the runs are let go at once, the signal already sent.
  (void)process;
  (void)signal;
  return true;
#endif
}

// An ending signal to scripts/alloc-sweep, to its group as a terminal sends it or to the script
// alone, ends the whole run: the sweep going on stops, the second never starts, nothing is left in
// the temporary folder, and the script exits with 128 + the signal. The script runs on a build
// folder of stand-ins around the real sweep, runner and plug-in; the stand-in sweep notes each
// kind it is started for and the script's number, then becomes the real one. The stand-in runner
// holds every run at a failure point until the test lets it go, and it lets go only once the
// script is stopping: so the sweep is at work when the signal comes, and cannot end before it
// however slowly the machine runs.
TEST_F(AllocSweepOptionsTest, AnEndingSignalEndsTheScriptAndBothSweeps) {
  const std::string build = folder_ + "/sweep-build", marks = folder_ + "/started", gate = folder_ + "/gate";
  fs::create_directories(build + "/tests/support");
  fs::create_directories(build + "/host/plugins");
  std::ofstream(build + "/build.ninja").flush();
  for (const auto& entry : fs::directory_iterator(fs::path(VEMRO_PLUGIN_DIR)))
    fs::create_symlink(entry.path(), build + "/host/plugins/" + entry.path().filename().string());
  const std::string runner = build + "/tests/support/vemro-host-faults";
  std::ofstream(runner) << "#!/bin/sh\n"
                           "if [ \"$VEMRO_FAULT_AT\" != 0 ]; then\n"
                           "  : > \"" << gate << ".at-work\"\n"
                           "  while [ ! -e \"" << gate << ".go\" ]; do sleep 0.01; done\n"
                           "fi\n"
                           "exec \"" << VEMRO_HOST_FAULTS_RUNNER << "\" \"$@\"\n";
  fs::permissions(runner, fs::perms::owner_all);
  const std::string sweep = build + "/tests/support/vemro-alloc-sweep";
  std::ofstream(sweep) << "#!/bin/sh\n"
                          "prev=\n"
                          "for a; do [ \"$prev\" = --kind ] && echo \"$a\" >> \"" << marks << "\"; prev=$a; done\n"
                          "echo $PPID > \"" << marks << ".script\"\n"
                          "exec \"" << VEMRO_BUILD_ROOT << "/tests/support/vemro-alloc-sweep\" \"$@\"\n";
  fs::permissions(sweep, fs::perms::owner_all);
  // The build finds the sweep up to date.
  fs::create_directories(folder_ + "/built");
  std::ofstream(folder_ + "/built/cmake") << "#!/bin/sh\nexit 0\n";
  fs::permissions(folder_ + "/built/cmake", fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  const std::string script = (fs::path(VEMRO_IMPORT_SCRIPT).parent_path() / "alloc-sweep").string();
  // Polls what, once so, stays so; the bound only keeps a broken script from hanging the test.
  const auto waitFor = [](const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
      if (done()) return true;
      if (std::chrono::steady_clock::now() > giveUp) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  };

  const struct {
    int signal;
    bool group;  // to the script's group; else to the script alone
  } cases[] = {{SIGINT, true}, {SIGQUIT, true}, {SIGHUP, true}, {SIGTERM, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.signal) + (c.group ? " to the group" : " to the script"));
    const std::string temporary = folder_ + "/tmp-" + std::to_string(c.signal);
    ASSERT_TRUE(fs::create_directory(temporary));
    for (const std::string& mark : {marks, marks + ".script", gate + ".at-work", gate + ".go"}) fs::remove(mark);
    vemrotest::ProgramRun r;
    std::thread run([&] {
      // A started program keeps the signals this process ignores, and a shell cannot trap those.
      r = vemrotest::RunProgram(
          "/usr/bin/env",
          {"--default-signal=INT,QUIT,TERM,HUP", "/bin/bash", script, "--every", "2000000000", "--polygons", "1"},
          {{"VEMRO_BUILD_DIR", build},
           {"TMPDIR", temporary},
           {"PATH", folder_ + "/built:" + (path != nullptr ? path : "/usr/bin:/bin")}});
    });
    // The first sweep is at work: one of its runs at a failure point waits.
    const bool atWork = waitFor([&] { return fs::exists(gate + ".at-work"); });
    EXPECT_TRUE(atWork);
    const pid_t scriptNumber = static_cast<pid_t>(std::atol(vemrotest::FileBytes(marks + ".script").c_str()));
    EXPECT_GT(scriptNumber, 1);
    // The script leads its group (the run starts it in a group of its own).
    if (scriptNumber > 1) {
      kill(c.group ? -scriptNumber : scriptNumber, c.signal);
      EXPECT_TRUE(waitFor([&] { return IgnoresSignal(scriptNumber, SIGTERM); }));
    }
    std::ofstream(gate + ".go").flush();
    run.join();
    EXPECT_EQ(r.status, 128 + c.signal) << r.out;
    EXPECT_EQ(vemrotest::FileBytes(marks), "hooks\n") << r.out;
    EXPECT_EQ(vemrotest::FolderNames(temporary), std::set<std::string>()) << r.out;
  }
}

#endif

}  // namespace
}  // namespace importtest
