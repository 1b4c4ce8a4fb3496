// Extracted files are written into a new file and renamed into place: links planted in the folder
// (under the final name, the name being written, or as the folder itself) never have their
// targets changed.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "VEMRO_import_c4d_FreshFile.h"
#include "c4d_filename.h"
#include "plugin_fixture.h"
#include "test_temp_folder.h"

namespace plugintest {
namespace {

namespace fs = std::filesystem;

std::string FreshRead(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> EntriesOf(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

class FreshFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(_WIN32)
    GTEST_SKIP() << "symbolic links need rights a Windows test run does not have";
#endif
    root_ = vemrotest::MakeTempFolder("vemro_fresh_file_");
    fs::create_directory(root_ / "tex");
    fs::create_directory(root_ / "elsewhere");
    std::ofstream(root_ / "elsewhere" / "precious.txt") << "keep";
  }
  void TearDown() override {
    if (!root_.empty()) vemrotest::RemoveTree(root_.string());
  }

  FreshFileResult Write(const fs::path& folder, const char* name, const FreshNameSource& names = {}) {
    return WriteFreshFile(host::Filename(host::String(folder.string().c_str())), host::String(name),
                          "JPEG", 4, names);
  }
  std::string Precious() const { return FreshRead(root_ / "elsewhere" / "precious.txt"); }

  fs::path root_;
};

TEST_F(FreshFileTest, WritesANewFileAndLeavesNothingElse) {
  EXPECT_EQ(Write(root_ / "tex", "brick.jpg"), FreshFileResult::Written);
  EXPECT_EQ(FreshRead(root_ / "tex" / "brick.jpg"), "JPEG");
  EXPECT_EQ(EntriesOf(root_ / "tex"), std::set<std::string>{"brick.jpg"});
  // A file of the name stays as it is.
  std::ofstream(root_ / "tex" / "old.jpg") << "old";
  EXPECT_EQ(Write(root_ / "tex", "old.jpg"), FreshFileResult::Kept);
  EXPECT_EQ(FreshRead(root_ / "tex" / "old.jpg"), "old");
}

TEST_F(FreshFileTest, ALinkUnderTheNameBeingWrittenIsPassedOver) {
  // The first two candidate names are taken by links to the precious file, one of them dangling.
  fs::create_symlink(root_ / "elsewhere" / "precious.txt", root_ / "tex" / "part-1");
  fs::create_symlink(root_ / "elsewhere" / "new.txt", root_ / "tex" / "part-2");
  int calls = 0;
  const FreshNameSource names = [&calls] { return "part-" + std::to_string(++calls); };
  EXPECT_EQ(Write(root_ / "tex", "brick.jpg", names), FreshFileResult::Written);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(FreshRead(root_ / "tex" / "brick.jpg"), "JPEG");
  EXPECT_EQ(Precious(), "keep");
  EXPECT_FALSE(fs::exists(root_ / "elsewhere" / "new.txt"));
  EXPECT_TRUE(fs::is_symlink(root_ / "tex" / "part-1"));
  EXPECT_TRUE(fs::is_symlink(root_ / "tex" / "part-2"));
  EXPECT_EQ(EntriesOf(root_ / "tex"), (std::set<std::string>{"brick.jpg", "part-1", "part-2"}));

  // Names that are all taken end in a failure, with nothing written anywhere.
  const FreshNameSource taken = [] { return std::string("part-1"); };
  EXPECT_EQ(Write(root_ / "tex", "roof.jpg", taken), FreshFileResult::Failed);
  EXPECT_EQ(Precious(), "keep");
  EXPECT_FALSE(fs::exists(root_ / "tex" / "roof.jpg"));
}

TEST_F(FreshFileTest, LinksAsTheFolderOrTheFinalNameAreRefused) {
  fs::create_directory_symlink(root_ / "elsewhere", root_ / "linked");
  fs::create_symlink(root_ / "elsewhere" / "precious.txt", root_ / "tex" / "brick.jpg");
  fs::create_symlink(root_ / "elsewhere" / "new.txt", root_ / "tex" / "dangling.jpg");
  struct Case {
    const char* folder;
    const char* name;
    FreshFileResult result;
  };
  const Case cases[] = {{"linked", "wall.jpg", FreshFileResult::FolderIsLink},
                        {"linked", "precious.txt", FreshFileResult::FolderIsLink},
                        {"tex", "brick.jpg", FreshFileResult::TargetIsLink},
                        {"tex", "dangling.jpg", FreshFileResult::TargetIsLink}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + "/" + c.name);
    EXPECT_EQ(Write(root_ / c.folder, c.name), c.result);
    EXPECT_EQ(Precious(), "keep");
    EXPECT_EQ(EntriesOf(root_ / "elsewhere"), std::set<std::string>{"precious.txt"});
    EXPECT_EQ(EntriesOf(root_ / "tex"), (std::set<std::string>{"brick.jpg", "dangling.jpg"}));
  }
  EXPECT_TRUE(IsFolderLink(host::Filename(host::String((root_ / "linked").string().c_str()))));
  EXPECT_FALSE(IsFolderLink(host::Filename(host::String((root_ / "tex").string().c_str()))));
}

}  // namespace
}  // namespace plugintest
