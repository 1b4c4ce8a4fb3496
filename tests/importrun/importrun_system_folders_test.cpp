// The texture folder and the material file's folder, in /dev or led there by a link: an import
// makes, removes and writes nothing in the system's own folders, on that run or a later one. Run
// as root in a private mount namespace whose /dev is a tmpfs of the test's own.
#include <gmock/gmock.h>

#if !defined(_WIN32)
#include <filesystem>
#include <fstream>
#include <iterator>

#include "held_run.h"
#include "importrun_fixture.h"
#include "private_dev_namespace.h"
#include "run_program.h"

namespace importtest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// What the namespace's /dev holds before the runs: a file, and a material file by the name an
// import of house.VEMRO writes, which it would remove first.
const char kOwnDev[] =
    "mount -t tmpfs vemro-test-dev /dev || exit 90; echo keep > /dev/keep && echo stale > "
    "/dev/house_Vemro_materials_v20.c4d || exit 91; ";
const char kDevHolds[] = "house_Vemro_materials_v20.c4d\nkeep\n[stale]\n";

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SystemFoldersTest : public ImportTest {
 protected:
  struct Seen {
    std::string status, out, dev;  // the run's exit status, what it printed, /dev after it
  };

  // Each shell step, then each run of vemro-host (its words), in one namespace: what every run
  // printed and what /dev (and /dev/shm, where there is one) held after it. Empty, with the reason
  // in why, where no namespace can be made. Leading words NAME=VALUE set variables of that run; a
  // run is given the home runner-home unless namedHome is false.
  std::vector<Seen> RunInOwnDev(const std::string& before, const std::vector<std::vector<std::string>>& runs,
                                std::string& why, bool namedHome = true) {
    const std::vector<std::string> isolated = PrivateDevNamespace(kOwnDev, why);
    if (isolated.empty()) return {};
    std::string script = kOwnDev + before;
    for (size_t i = 0; i < runs.size(); ++i) {
      const std::string at = Quoted(folder_ + "/run-" + std::to_string(i));
      size_t first = 0;
      for (; first < runs[i].size() && runs[i][first].find('=') != std::string::npos && runs[i][first][0] != '-';
           ++first)
        script += (first == 0 ? "env " : "") + Quoted(runs[i][first]) + " ";
      script += Quoted(VEMRO_HOST_RUNNER) + (namedHome ? " --home " + Quoted(folder_ + "/runner-home") : "") +
                " --plugin " + Quoted(VEMRO_PLUGIN_DIR);
      for (size_t w = first; w < runs[i].size(); ++w) script += " " + Quoted(runs[i][w]);
      script += " > " + at + ".out 2>&1; echo $? > " + at + ".status; { ls -A /dev; ! [ -d /dev/shm ] || ls -A "
                "/dev/shm; echo \"[$(cat /dev/house_Vemro_materials_v20.c4d)]\"; } > " + at + ".dev; ";
    }
    std::vector<std::string> args(isolated.begin() + 1, isolated.end());
    args.insert(args.end(), {"/bin/sh", "-c", script});
    const vemrotest::ProgramRun r = vemrotest::RunProgram(isolated.front(), args);
    EXPECT_EQ(r.status, 0) << r.out;
    std::vector<Seen> seen;
    for (size_t i = 0; i < runs.size(); ++i) {
      const std::string at = folder_ + "/run-" + std::to_string(i);
      seen.push_back({FileText(at + ".status"), FileText(at + ".out"), FileText(at + ".dev")});
    }
    return seen;
  }

  std::string Scene(std::int32_t mode) {
    vemro_test::SceneFile file = SmallBuilding();
    file.materialMode = mode;
    const std::string scene = folder_ + "/scene";
    fs::create_directories(scene);
    EXPECT_TRUE(vemro_test::SaveBytes(scene + "/house.VEMRO", vemro_test::WriteScene(file)));
    return scene;
  }
};

// An answer that names /dev, or a folder below a link to /dev, is refused before anything runs
// and is not stored: the next import without an answer takes the folder beside the scene.
TEST_F(SystemFoldersTest, ATextureFolderAnswerIntoDevIsRefusedAndNotStored) {
  const std::string scene = Scene(2);
  fs::create_directory_symlink("/dev", folder_ + "/L");
  const std::string refused = " leads into /dev or onto its file system, the system's own folder, where an import "
                              "writes nothing: answer another folder\n";
  std::string why;
  const std::vector<Seen> seen =
      RunInOwnDev("", {{"--answer", "12205=/dev", "--open", scene + "/house.VEMRO", "--save", scene + "/a.c4d"},
                       {"--answer", "12205=" + folder_ + "/L/tex", "--open", scene + "/house.VEMRO", "--save",
                        scene + "/b.c4d"},
                       {"--open", scene + "/house.VEMRO", "--save", scene + "/c.c4d"}},
                  why);
  if (seen.empty()) GTEST_SKIP() << why;
  EXPECT_EQ(seen[0].status, "2\n") << seen[0].out;
  EXPECT_THAT(seen[0].out, HasSubstr("vemro-host: --answer 12205: /dev" + refused)) << seen[0].out;
  EXPECT_EQ(seen[1].status, "2\n") << seen[1].out;
  EXPECT_THAT(seen[1].out, HasSubstr("vemro-host: --answer 12205: " + folder_ + "/L/tex" + refused)) << seen[1].out;
  for (const Seen& s : {seen[0], seen[1]}) EXPECT_THAT(s.out, Not(HasSubstr("File Opened from File Menu")));
  EXPECT_EQ(seen[2].status, "0\n") << seen[2].out;
  EXPECT_THAT(seen[2].out, HasSubstr("Project texture path:" + scene + "/tex\n")) << seen[2].out;
  for (const Seen& s : seen) EXPECT_EQ(s.dev, kDevHolds);
  EXPECT_FALSE(fs::exists(scene + "/a.c4d"));
  EXPECT_FALSE(fs::exists(scene + "/b.c4d"));
}

// A home in /dev, or one that leads there (by VEMRO_HOST_HOME, a link on the way, a link that is
// the home, a file system of its own mounted below /dev), and a texture folder answer on such a
// file system or that is a link into /dev are refused before anything runs, and nothing is made
// in /dev.
TEST_F(SystemFoldersTest, AHomeOrAnAnswerInOrLeadingIntoDevIsRefusedAndMakesNothing) {
  const std::string scene = Scene(2);
  fs::create_directory_symlink("/dev", folder_ + "/L");
  fs::create_directory_symlink("/dev/vh", folder_ + "/home-link");
  const std::string refused = ": it leads into /dev or onto its file system, the system's own folder, where a run "
                              "keeps nothing: name another folder\n";
  const std::string answerRefused = " leads into /dev or onto its file system, the system's own folder, where an "
                                    "import writes nothing: answer another folder\n";
  const std::string open = scene + "/house.VEMRO";
  const struct {
    std::vector<std::string> words;
    std::string says;
  } cases[] = {
      {{"--home", "/dev/vh", "--open", open}, "vemro-host: --home /dev/vh" + refused},
      {{"VEMRO_HOST_HOME=/dev/vh", "--open", open}, "vemro-host: VEMRO_HOST_HOME /dev/vh" + refused},
      {{"--home", folder_ + "/L/vh", "--open", open}, "vemro-host: --home " + folder_ + "/L/vh" + refused},
      {{"--home", folder_ + "/L", "--open", open}, "vemro-host: --home " + folder_ + "/L" + refused},
      {{"--home", folder_ + "/home-link", "--open", open}, "vemro-host: --home " + folder_ + "/home-link" + refused},
      {{"--home", "/dev/shm/vh", "--open", open}, "vemro-host: --home /dev/shm/vh" + refused},
      {{"--home", folder_ + "/runner-home", "--answer", "12205=/dev/shm/tx", "--open", open},
       "vemro-host: --answer 12205: /dev/shm/tx" + answerRefused},
      {{"--home", folder_ + "/runner-home", "--answer", "12205=" + folder_ + "/home-link", "--open", open},
       "vemro-host: --answer 12205: " + folder_ + "/home-link" + answerRefused},
  };
  std::vector<std::vector<std::string>> runs;
  for (const auto& c : cases) runs.push_back(c.words);
  std::string why;
  const std::vector<Seen> seen =
      RunInOwnDev("mkdir /dev/shm && mount -t tmpfs vemro-test-shm /dev/shm || exit 92; ", runs, why, false);
  if (seen.empty()) GTEST_SKIP() << why;
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(cases[i].says);
    EXPECT_EQ(seen[i].status, "2\n") << seen[i].out;
    EXPECT_THAT(seen[i].out, HasSubstr(cases[i].says)) << seen[i].out;
    EXPECT_THAT(seen[i].out, Not(HasSubstr("File Opened from File Menu"))) << seen[i].out;
    EXPECT_EQ(seen[i].dev, "house_Vemro_materials_v20.c4d\nkeep\nshm\n[stale]\n");
  }
  EXPECT_FALSE(fs::exists(folder_ + "/runner-home/prefs"));
}

// A texture folder stored by an earlier import, an existing folder that a link has since made lead
// into /dev, is no folder to write into either: the import takes the folder beside the scene.
TEST_F(SystemFoldersTest, AStoredTextureFolderThatIsAFolderInDevGivesWayToTheOneBesideTheScene) {
  for (const std::int32_t mode : {2, 3}) {
    SCOPED_TRACE(mode);
    const std::string scene = Scene(mode);
    const std::string folder = folder_ + "/textures";
    fs::create_directories(folder + "/tex");
    const vemrotest::ProgramRun first =
        vemrotest::RunProgram(VEMRO_HOST_RUNNER, {"--home", folder_ + "/runner-home", "--plugin", VEMRO_PLUGIN_DIR,
                                                  "--answer", "12205=" + folder + "/tex", "--open",
                                                  scene + "/house.VEMRO", "--save", scene + "/first.c4d"});
    ASSERT_EQ(first.status, 0) << first.out;
    fs::remove_all(folder);
    fs::create_directory_symlink("/dev", folder);
    std::string why;
    const std::vector<Seen> seen =
        RunInOwnDev("mkdir /dev/tex || exit 92; ", {{"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"}},
                    why);
    if (seen.empty()) GTEST_SKIP() << why;
    EXPECT_EQ(seen[0].status, "0\n") << seen[0].out;
    EXPECT_THAT(seen[0].out, HasSubstr("Warning: Texture Location Changed:" + scene + "/tex\n")) << seen[0].out;
    EXPECT_EQ(seen[0].dev, "house_Vemro_materials_v20.c4d\nkeep\ntex\n[stale]\n");
    EXPECT_TRUE(fs::is_regular_file(scene + "/tex/brick.bmp"));
    fs::remove(folder);
    fs::remove_all(scene);
    fs::remove_all(folder_ + "/runner-home");
  }
}

// A stored texture folder that a link has since made lead into /dev gives way to the folder beside
// the scene, as one that cannot be made does, with the warning; on that run and the next.
TEST_F(SystemFoldersTest, AStoredTextureFolderThatLeadsIntoDevGivesWayToTheOneBesideTheScene) {
  for (const std::int32_t mode : {2, 3}) {
    SCOPED_TRACE(mode);
    const std::string scene = Scene(mode);
    const std::string folder = folder_ + "/textures";
    fs::create_directory(folder);
    // Stored by an import while it was a folder of its own.
    const vemrotest::ProgramRun first =
        vemrotest::RunProgram(VEMRO_HOST_RUNNER, {"--home", folder_ + "/runner-home", "--plugin", VEMRO_PLUGIN_DIR,
                                                  "--answer", "12205=" + folder + "/tex", "--open",
                                                  scene + "/house.VEMRO", "--save", scene + "/first.c4d"});
    ASSERT_EQ(first.status, 0) << first.out;
    ASSERT_TRUE(fs::is_directory(folder + "/tex"));
    fs::remove_all(folder);
    fs::create_directory_symlink("/dev", folder);
    std::string why;
    const std::vector<Seen> seen = RunInOwnDev(
        "", {{"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"}, {"--open", scene + "/house.VEMRO"}},
        why);
    if (seen.empty()) GTEST_SKIP() << why;
    for (const Seen& s : seen) {
      EXPECT_EQ(s.status, "0\n") << s.out;
      EXPECT_THAT(s.out, HasSubstr("Warning: Texture Location Changed:" + scene + "/tex\n")) << s.out;
      EXPECT_THAT(s.out, HasSubstr("Project texture path:" + scene + "/tex\n")) << s.out;
      EXPECT_EQ(s.dev, kDevHolds);
    }
    EXPECT_TRUE(fs::is_regular_file(scene + "/tex/brick.bmp"));
    fs::remove(folder);
    fs::remove_all(scene);
    fs::remove_all(folder_ + "/runner-home");
  }
}

// The home's folder of material files, or the folder above it, a link to /dev: the material file
// is not written there, nor is an old one removed or a lock file made; the import goes on with
// its own materials, on that run and the next.
TEST_F(SystemFoldersTest, AMaterialFolderThatLeadsIntoDevGetsNothing) {
  for (const char* linked : {"temp/VemroTempFolder", "temp"}) {
    SCOPED_TRACE(linked);
    const std::string scene = Scene(3);
    const std::string home = folder_ + "/runner-home";
    fs::create_directories(home + "/temp");
    fs::remove_all(home + "/" + linked);
    fs::create_directory_symlink("/dev", home + "/" + linked);
    std::string why;
    const std::vector<Seen> seen = RunInOwnDev(
        "", {{"--open", scene + "/house.VEMRO", "--save", scene + "/house.c4d"}, {"--open", scene + "/house.VEMRO"}},
        why);
    if (seen.empty()) GTEST_SKIP() << why;
    for (const Seen& s : seen) {
      EXPECT_EQ(s.status, "0\n") << s.out;
      EXPECT_THAT(s.out, HasSubstr("Warning: Material file not written, its folder leads into /dev, /proc or /sys or "
                                   "onto their file systems, the system's own folders: " +
                                   home + "/temp/VemroTempFolder\n"))
          << s.out;
      EXPECT_THAT(s.out, Not(HasSubstr("C4D Engine Material Mode!"))) << s.out;
      EXPECT_EQ(s.dev, kDevHolds);
    }
    fs::remove_all(home);
    fs::remove_all(scene);
  }
}

// The home's temp folder swapped for a link to /dev while the run is held right before it makes
// the folder of material files: the folder is made in the temp folder that was judged, nothing in
// /dev.
TEST_F(SystemFoldersTest, AMaterialFolderMadeWhileTempIsSwappedForALinkToDevIsMadeNowhereThere) {
#if !defined(VEMRO_HOLD_MOVE_LIBRARY)
  GTEST_SKIP() << "no library here that holds a run at the making of a folder";
#else
  std::string why;
  const std::vector<std::string> isolated = PrivateDevNamespace(kOwnDev, why);
  if (isolated.empty()) GTEST_SKIP() << why;
  const std::string scene = Scene(3);
  const std::string home = folder_ + "/runner-home";
  fs::create_directories(home + "/temp");
  // Held where the folder is made; let go at once wherever else the run stops itself.
  const std::string script =
      kOwnDev + std::string("mknod -m 666 /dev/null c 1 3 || exit 92; ") +
      HeldRun("VEMRO_HOLD_MAKE_OF=VemroTempFolder",
              {VEMRO_HOST_RUNNER, "--home", home, "--plugin", VEMRO_PLUGIN_DIR, "--open", scene + "/house.VEMRO"},
              "mv " + Quoted(home + "/temp") + " " + Quoted(home + "/temp-was") + " && ln -s /dev " +
                  Quoted(home + "/temp"),
              folder_ + "/held") +
      "ls -A /dev > " + Quoted(folder_ + "/held.dev");
  std::vector<std::string> args(isolated.begin() + 1, isolated.end());
  args.insert(args.end(), {"/bin/sh", "-c", script});
  const vemrotest::ProgramRun r = vemrotest::RunProgram(isolated.front(), args);
  const std::string out = FileText(folder_ + "/held.out");
  ASSERT_EQ(r.status, 0) << r.out << out;
  EXPECT_EQ(FileText(folder_ + "/held.held"), "yes\n") << out << r.out;
  EXPECT_EQ(FileText(folder_ + "/held.dev"), "house_Vemro_materials_v20.c4d\nkeep\nnull\n") << out;
  EXPECT_TRUE(fs::is_directory(home + "/temp-was/VemroTempFolder")) << out;
#endif
}

}  // namespace
}  // namespace importtest
#endif
