// The home's own folders (prefs, temp) as a run makes them: in the home that was judged however
// its name changes meanwhile, and with no descriptor left open on the way; what stands in their
// place is told as itself.
#include <gmock/gmock.h>

#if !defined(_WIN32)
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "held_run.h"
#include "importrun_fixture.h"
#include "private_dev_namespace.h"
#include "run_program.h"

namespace importtest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// A /dev of the namespace's own, empty but for the null device that a program started in the
// background of a shell reads.
const char kEmptyDev[] = "mount -t tmpfs vemro-test-dev /dev || exit 90; mknod -m 666 /dev/null c 1 3 || exit 91; ";

class HomeFoldersTest : public ImportTest {
 protected:
  std::string Scene() {
    vemro_test::SceneFile file = SmallBuilding();
    file.materialMode = 3;  // an import that writes into the home's temp folder
    return Save("house.VEMRO", vemro_test::WriteScene(file));
  }
  std::vector<std::string> Run(const std::string& home, const std::string& scene) const {
    return {VEMRO_HOST_RUNNER, "--home", home, "--plugin", VEMRO_PLUGIN_DIR, "--open", scene};
  }
};

#if defined(VEMRO_HOLD_MOVE_LIBRARY)
// The home swapped for a link to /dev while the run is held right before it makes one of the
// home's folders, in a home the run made or one that was there: the folder is made in the home
// that was judged, nothing in /dev.
TEST_F(HomeFoldersTest, AHomeSwappedForALinkToDevWhileItsFolderIsMadeGetsNothingThere) {
  std::string why;
  const std::vector<std::string> isolated = PrivateDevNamespace(kEmptyDev, why);
  if (isolated.empty()) GTEST_SKIP() << why;
  const std::string scene = Scene();
  const std::string home = folder_ + "/runner-home";
  const struct {
    const char* folder;
    bool fresh;  // the run makes the home too
  } cases[] = {{"prefs", true}, {"prefs", false}, {"temp", true}, {"temp", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + (c.fresh ? " of a new home" : " of a home that was there"));
    if (!c.fresh) fs::create_directory(home);
    const std::string record = folder_ + "/held";
    const std::string script =
        kEmptyDev +
        HeldRun(std::string("VEMRO_HOLD_MAKE_OF=") + c.folder, Run(home, scene),
                "mv " + Quoted(home) + " " + Quoted(home + "-was") + " && ln -s /dev " + Quoted(home), record) +
        "ls -A /dev > " + Quoted(record + ".dev");
    std::vector<std::string> args(isolated.begin() + 1, isolated.end());
    args.insert(args.end(), {"/bin/sh", "-c", script});
    const vemrotest::ProgramRun r = vemrotest::RunProgram(isolated.front(), args);
    const std::string out = vemrotest::FileBytes(record + ".out");
    ASSERT_EQ(r.status, 0) << r.out << out;
    EXPECT_EQ(vemrotest::FileBytes(record + ".held"), "yes\n") << out << r.out;
    EXPECT_EQ(vemrotest::FileBytes(record + ".dev"), "null\n") << out;
    EXPECT_TRUE(fs::is_directory(home + "-was/" + c.folder)) << out;
    fs::remove(home);
    fs::remove_all(home + "-was");
  }
}

// A run that makes a new home with its folders has no more descriptors open at its last step, the
// move of its settings into place, than one whose home and folders were there.
TEST_F(HomeFoldersTest, MakingTheHomeLeavesNoDescriptorOpen) {
  const std::string scene = Scene();
  const std::string home = folder_ + "/runner-home";
  std::vector<std::string> open;
  for (const bool fresh : {false, true}) {
    if (!fresh) {
      fs::create_directories(home + "/prefs");
      fs::create_directories(home + "/temp");
    }
    const std::string record = folder_ + (fresh ? "/fresh" : "/there");
    const vemrotest::ProgramRun r = vemrotest::RunProgram(
        "/bin/sh", {"-c", HeldRun("VEMRO_HOLD_MOVE_OF=world_plugins.prefs", Run(home, scene),
                                  "for fd in /proc/$pid/fd/*; do readlink \"$fd\"; done > " + Quoted(record + ".fds"),
                                  record)});
    const std::string out = vemrotest::FileBytes(record + ".out");
    ASSERT_EQ(r.status, 0) << r.out << out;
    ASSERT_EQ(vemrotest::FileBytes(record + ".held"), "yes\n") << out << r.out;
    EXPECT_EQ(vemrotest::FileBytes(record + ".status"), "0\n") << out;
    EXPECT_TRUE(fs::is_regular_file(home + "/prefs/world_plugins.prefs")) << out;
    open.push_back(vemrotest::FileBytes(record + ".fds"));
    fs::remove_all(home);
  }
  // A sanitized run bounded in memory has a thread of the sanitizer's that reads the run's own
  // /proc/PID/statm every tenth of a second; a descriptor it holds at the listing's moment is not
  // the run's.
  const auto count = [](const std::string& lines) {
    std::istringstream in(lines);
    size_t n = 0;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("/proc/", 0) != 0 || line.size() < 6 || line.compare(line.size() - 6, 6, "/statm") != 0) ++n;
    }
    return n;
  };
  EXPECT_GT(count(open[0]), 0u);
  EXPECT_EQ(count(open[1]), count(open[0]))
      << "with the home made:\n" << open[1] << "with the home there:\n" << open[0];
}
#endif

// What stands where the settings' folder or file would be is told as itself with the way out, on
// the console and on standard error, not as the system's reason for the write it kept from
// happening; the run succeeds, and what was there stays as it was.
TEST_F(HomeFoldersTest, WhatStandsInPlaceOfTheSettingsIsToldWithTheWayOut) {
  const std::string scene = Scene();
  const struct {
    std::string name, placed, why;
  } cases[] = {
      {"prefs", "link-nowhere", "/prefs is a link that leads nowhere; remove it or make its target"},
      {"prefs", "file", "/prefs is a file, not a folder; remove it"},
      {"prefs/world_plugins.prefs", "fifo", "/prefs/world_plugins.prefs is a fifo, not a file; remove it"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " " + c.placed);
    const std::string home = folder_ + "/home" + std::to_string(n++);
    const std::string placed = home + "/" + c.name;
    fs::create_directories(fs::path(placed).parent_path());
    if (c.placed == "link-nowhere") fs::create_symlink(home + "/nowhere", placed);
    if (c.placed == "file") {
      ASSERT_TRUE(vemro_test::SaveBytes(placed, {'x'}));
    }
    if (c.placed == "fifo") {
      ASSERT_EQ(mkfifo(placed.c_str(), 0600), 0);
    }
    const std::vector<std::string> words = Run(home, scene);
    const vemrotest::ProgramRun r =
        vemrotest::RunProgram(words.front(), std::vector<std::string>(words.begin() + 1, words.end()));
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_THAT(r.out, HasSubstr("\nThe settings were not stored in " + home + "/prefs/world_plugins.prefs: " + home +
                                 c.why + ".\n"));
    EXPECT_THAT(r.out, HasSubstr("\nvemro-host: the settings of this run were not stored in " + home + ": " + home +
                                 c.why + "\n"));
    for (const char* reason : {"Not a directory", "File exists"}) EXPECT_THAT(r.out, Not(HasSubstr(reason)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(home + "/nowhere")));
    EXPECT_EQ(fs::symlink_status(placed).type(), c.placed == "fifo"   ? fs::file_type::fifo
                                                 : c.placed == "file" ? fs::file_type::regular
                                                                      : fs::file_type::symlink);
  }
}

}  // namespace
}  // namespace importtest
#endif
