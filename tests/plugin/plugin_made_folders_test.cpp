// A failed import removes the folders it made and left empty, and only those: never a folder that
// another program put in place of one it made, nor one that a parent swapped for a link leads to.
// The swaps are made between the making and the removal, as another program could.
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "VEMRO_import_c4d_MadeFolders.h"
#include "c4d_filename.h"
#include "plugin_fixture.h"
#include "test_temp_folder.h"

namespace plugintest {
namespace {

namespace fs = std::filesystem;

host::Filename FolderName(const fs::path& path) { return host::Filename(host::String(path.string().c_str())); }

std::set<std::string> NamesIn(const fs::path& folder) { return vemrotest::FolderNames(folder.string()); }

class MadeFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = vemrotest::MakeTempFolder("vemro_made_folders_");
    fs::create_directories(root_ / "outside" / "tex");
  }
  void TearDown() override {
    if (!root_.empty()) vemrotest::RemoveTree(root_.string());
  }
  fs::path root_;
};

TEST_F(MadeFoldersTest, OnlyTheEmptyFoldersItMadeAreRemoved) {
  const struct {
    const char* what;
    std::function<void(const fs::path& root)> change;
    std::set<std::string> left;  // in the root afterwards
  } cases[] = {
      {"left as made", [](const fs::path&) {}, {"outside"}},
      {"one that holds a file", [](const fs::path& root) { std::ofstream(root / "a" / "tex" / "x.jpg") << "x"; },
       {"outside", "a"}},
      // Made beside it before the swap, so that it cannot have the identity of the one made.
      {"an empty folder put in its place",
       [](const fs::path& root) {
         fs::create_directory(root / "a" / "new");
         fs::remove(root / "a" / "tex");
         fs::rename(root / "a" / "new", root / "a" / "tex");
       },
       {"outside", "a"}},
#if !defined(_WIN32)
      {"its parent swapped for a link to a folder holding an empty one of its name",
       [](const fs::path& root) {
         fs::rename(root / "a", root / "moved");
         fs::create_directory_symlink(root / "outside", root / "a");
       },
       {"outside", "a", "moved"}},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cMadeFolders made;
    ASSERT_TRUE(made.Make(FolderName(root_ / "a")));
    ASSERT_TRUE(made.Make(FolderName(root_ / "a" / "tex")));
    // A folder that was there already is not one it made.
    ASSERT_TRUE(made.Make(FolderName(root_ / "outside")));
    c.change(root_);
    made.RemoveEmpty();
    EXPECT_EQ(NamesIn(root_), c.left);
    EXPECT_EQ(NamesIn(root_ / "outside"), std::set<std::string>{"tex"});
    if (c.left.count("a") != 0) {
      EXPECT_TRUE(fs::is_directory(root_ / "a" / "tex"));
    }
    std::error_code ec;
    fs::remove(root_ / "a", ec);
    fs::remove_all(root_ / "moved", ec);
    fs::remove_all(root_ / "a", ec);
  }
}

#if !defined(_WIN32)
std::size_t OpenDescriptors() {
  std::error_code ec;
  std::size_t count = 0;
  for (auto it = fs::directory_iterator("/dev/fd", ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    ++count;
  return count;
}

// A folder's number on its device is free again once the folder is removed and nothing holds it
// open: the system may give it to one made under the same name, as ext4 does at once. Such a folder
// stays all the same. (On Windows a file index carries the count of its record's uses, so a new folder
// never takes the identity of one removed.)
TEST_F(MadeFoldersTest, AFolderMadeInItsPlaceUnderTheSameNumberStays) {
  const std::size_t openBefore = OpenDescriptors();
  const fs::path folder = root_ / "a";
  cMadeFolders made;
  ASSERT_TRUE(made.Make(FolderName(folder)));
  struct stat info;
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  const ino_t madeNumber = info.st_ino;
  for (int tries = 0; tries < 100; ++tries) {
    ASSERT_TRUE(fs::remove(folder));
    ASSERT_TRUE(fs::create_directory(folder));
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    if (info.st_ino == madeNumber) break;
  }
  made.RemoveEmpty();
  EXPECT_TRUE(fs::is_directory(folder));
  // What the folders made held is closed once they are removed or forgotten with their list.
  EXPECT_EQ(OpenDescriptors(), openBefore);
  {
    cMadeFolders forgotten;
    ASSERT_TRUE(forgotten.Make(FolderName(root_ / "b")));
  }
  EXPECT_TRUE(fs::is_directory(root_ / "b"));
  EXPECT_EQ(OpenDescriptors(), openBefore);
}

// In a process whose descriptors are few, a chain of new folders deeper than the free ones; what
// went wrong, or "" when every folder was made, a few files could be open at once in the deepest
// (an import writes its textures there) and the failure's removal ran.
std::string MakeDeepChainWithFewDescriptors(const fs::path& root, int levels, int filesAtOnce) {
  struct rlimit limit;
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return "the limit could not be read";
  limit.rlim_cur = OpenDescriptors() + 16;
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return "the limit could not be lowered";
  cMadeFolders made;
  fs::path folder = root;
  for (int level = 1; level <= levels; ++level) {
    folder /= "a";
    if (!made.Make(FolderName(folder))) return "level " + std::to_string(level) + " was not made";
  }
  std::vector<int> files;
  for (int i = 0; i < filesAtOnce; ++i) {
    const fs::path file = folder / ("f" + std::to_string(i));
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return "file " + std::to_string(i + 1) + " could not be opened";
    files.push_back(fd);
  }
  for (int i = 0; i < filesAtOnce; ++i) {
    close(files[static_cast<std::size_t>(i)]);
    unlink((folder / ("f" + std::to_string(i))).c_str());
  }
  made.RemoveEmpty();
  return "";
}

// Descriptors that run short neither fail the making of a folder nor keep a failed import from
// removing one it made: those it cannot hold open are told by the identity they had when made.
TEST_F(MadeFoldersTest, FewDescriptorsFailNoMakingAndKeepNoFolderMade) {
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  // The limit is lowered in a child, so that this process keeps its descriptors.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(report[0]);
    const std::string wrong = MakeDeepChainWithFewDescriptors(root_, 40, 4);
    _exit(write(report[1], wrong.data(), wrong.size()) == static_cast<ssize_t>(wrong.size()) ? 0 : 1);
  }
  close(report[1]);
  std::string wrong;
  char buffer[256];
  for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) wrong.append(buffer, static_cast<std::size_t>(n));
  close(report[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(wrong, "");
  EXPECT_EQ(NamesIn(root_), std::set<std::string>{"outside"});
}
#endif

}  // namespace
}  // namespace plugintest
