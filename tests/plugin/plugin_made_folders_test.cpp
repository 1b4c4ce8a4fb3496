// A failed import removes the folders it made and left empty, and only those: never a folder that
// another program put in place of one it made, nor one that a parent swapped for a link leads to.
// The swaps are made between the making and the removal, as another program could.
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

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

}  // namespace
}  // namespace plugintest
