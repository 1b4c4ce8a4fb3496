// Every script and program a person may start prints its usage for --help and -h and does nothing
// else: no package install, no build, no file or folder made, no settings folder.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "importrun_fixture.h"
#include "run_program.h"

namespace importtest {
namespace {

#if !defined(_WIN32)

namespace fs = std::filesystem;

// Stand-ins on the PATH for every tool the scripts would start: each leaves a mark when called.
const char* const kTools[] = {"apt-get", "sudo", "dpkg-query", "cmake", "ninja", "ctest", "wine", "wine64",
                              "wineserver", "taskset", "assimp", "tee"};

class HelpTest : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    fs::create_directories(folder_ + "/bin");
    for (const char* tool : kTools) {
      const std::string stub = folder_ + "/bin/" + tool;
      std::ofstream(stub) << "#!/bin/sh\n: > \"$0.called\"\nexit 1\n";
      fs::permissions(stub, fs::perms::owner_all);
    }
  }
  // Where a run would build, install its Windows libraries or keep its settings.
  std::string Elsewhere() const { return folder_ + "/elsewhere"; }
  // The stand-in tools first on the PATH, and every place a run could write pointed elsewhere.
  std::vector<vemrotest::EnvChange> Environment() const {
    const char* path = std::getenv("PATH");
    const std::string elsewhere = Elsewhere();
    return {{"PATH", folder_ + "/bin:" + (path != nullptr ? path : "/usr/bin:/bin")},
            {"VEMRO_BUILD_DIR", elsewhere + "/build"},
            {"VEMRO_ASAN_BUILD_DIR", elsewhere + "/build-asan"},
            {"VEMRO_WINDOWS_BUILD_DIR", elsewhere + "/build-windows"},
            {"VEMRO_HOST_HOME", elsewhere + "/home"},
            {"HOME", elsewhere + "/user"}};
  }
  std::vector<std::string> ToolsCalled() const {
    std::vector<std::string> called;
    for (const char* tool : kTools)
      if (fs::exists(folder_ + "/bin/" + tool + ".called")) called.push_back(tool);
    return called;
  }
};

struct Entry {
  std::string program;
  bool script;       // run by bash
  std::string says;  // how its help names it
  std::string name;  // how its messages and its usage name it
};

// Every script and program a person may start.
std::vector<Entry> Entries() {
  const fs::path top = fs::path(VEMRO_IMPORT_SCRIPT).parent_path().parent_path();
  const std::string build = VEMRO_BUILD_ROOT;
  std::vector<Entry> entries = {
      {(top / "scripts/import").string(), true, "usage: scripts/import", "scripts/import"},
      {(top / "scripts/test").string(), true, "scripts/test", "scripts/test"},
      {(top / "scripts/setup").string(), true, "scripts/setup", "scripts/setup"},
      {(top / "scripts/windows-deps").string(), true, "scripts/windows-deps PREFIX", "scripts/windows-deps"},
      {(top / "scripts/alloc-sweep").string(), true, "scripts/alloc-sweep [", "scripts/alloc-sweep"},
      {(top / "bench/compare_assimp").string(), true, "bench/compare_assimp [--polygons N]", "bench/compare_assimp"},
      {(top / "bench/empty_polygons_limit").string(), true, "bench/empty_polygons_limit [--polygons N",
       "bench/empty_polygons_limit"},
      {VEMRO_HOST_RUNNER, false, "usage: vemro-host", "vemro-host"},
      {build + "/tests/support/vemro-sample", false, "usage: vemro-sample", "vemro-sample"},
      {build + "/tests/support/vemro-alloc-sweep", false, "usage: vemro-alloc-sweep", "vemro-alloc-sweep"},
  };
#if defined(VEMRO_BENCH_DIR)
  for (const char* bench : {"bench_geometry", "bench_import", "bench_reader", "bench_mapping_database",
                            "bench_materialfile", "bench_weld"}) {
    entries.push_back({std::string(VEMRO_BENCH_DIR) + "/" + bench, false, std::string("usage: ") + bench, bench});
  }
#endif
  return entries;
}

TEST_F(HelpTest, EveryScriptAndProgramPrintsItsUsageAndDoesNothingElse) {
  const std::vector<Entry> entries = Entries();
  const std::string elsewhere = Elsewhere();
  const std::vector<vemrotest::EnvChange> env = Environment();
  int n = 0;
  for (const Entry& e : entries) {
    for (const char* help : {"--help", "-h"}) {
      SCOPED_TRACE(e.program + " " + help);
      // Run in an empty folder of its own, which must stay empty.
      const std::string cwd = folder_ + "/run" + std::to_string(n++);
      fs::create_directories(cwd);
      const std::string command = e.script ? "/bin/bash \"$1\" \"$2\"" : "\"$1\" \"$2\"";
      const vemrotest::ProgramRun r =
          vemrotest::RunProgram("/bin/bash", {"-c", "cd \"$0\" && exec " + command, cwd, e.program, help}, env);
      EXPECT_EQ(r.status, 0) << r.out;
      EXPECT_THAT(r.out, ::testing::HasSubstr(e.says));
      EXPECT_THAT(ToolsCalled(), ::testing::IsEmpty()) << r.out;
      EXPECT_TRUE(fs::is_empty(cwd)) << r.out;
      EXPECT_FALSE(fs::exists(elsewhere)) << r.out;
    }
  }
}

// An option a script or program does not take is named, followed by the usage once, exit 2: and
// nothing else is done.
TEST_F(HelpTest, EveryScriptAndProgramNamesAnUnknownOptionWithItsUsageOnce) {
  const std::string elsewhere = Elsewhere();
  const std::vector<vemrotest::EnvChange> env = Environment();
  int n = 0;
  for (const Entry& e : Entries()) {
    for (const char* option : {"--bogus", "-q"}) {
      SCOPED_TRACE(e.program + " " + option);
      const std::string cwd = folder_ + "/run" + std::to_string(n++);
      fs::create_directories(cwd);
      const std::string command = e.script ? "/bin/bash \"$1\" \"$2\"" : "\"$1\" \"$2\"";
      const vemrotest::ProgramRun r =
          vemrotest::RunProgram("/bin/bash", {"-c", "cd \"$0\" && exec " + command, cwd, e.program, option}, env);
      EXPECT_EQ(r.status, 2) << r.out;
      const size_t named = r.out.find(e.name + ": unknown option " + option + "\n");
      const size_t usage = r.out.find("usage: " + e.name);
      EXPECT_NE(named, std::string::npos) << r.out;
      EXPECT_NE(usage, std::string::npos) << r.out;
      if (named == std::string::npos || usage == std::string::npos) continue;
      EXPECT_LT(named, usage) << r.out;
      EXPECT_EQ(r.out.find("usage:", usage + 1), std::string::npos) << r.out;
      EXPECT_EQ(r.out.find("unknown option", r.out.find("unknown option", named) + 1), std::string::npos) << r.out;
      EXPECT_THAT(ToolsCalled(), ::testing::IsEmpty()) << r.out;
      EXPECT_TRUE(fs::is_empty(cwd)) << r.out;
      EXPECT_FALSE(fs::exists(elsewhere)) << r.out;
    }
  }
}

#endif

}  // namespace
}  // namespace importtest
