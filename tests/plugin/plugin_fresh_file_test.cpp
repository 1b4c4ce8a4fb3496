// Extracted files are written into a new file and renamed into place: links planted in the folder
// (under the final name, the name being written, or as the folder itself) never have their
// targets changed, and an entry of the final name is never replaced. What a killed write left goes
// with the next import writing there; what a live one holds stays.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include "VEMRO_import_c4d_FreshFile.h"
#include "c4d_filename.h"
#include "c4d_wholefile.h"
#include "plugin_fixture.h"
#include "test_temp_folder.h"
#include "tolvek_StringUtil.h"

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

  FreshFileResult Write(const fs::path& folder, const char* name, const FreshNameSource& names = {},
                        int* reason = nullptr) {
    return WriteFreshFile(host::Filename(host::String(folder.string().c_str())), host::String(name),
                          "JPEG", 4, names, reason);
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

// A write that fails says why, as the system says it, so the user is told what to change.
TEST_F(FreshFileTest, AFailedWriteGivesTheSystemsReason) {
  std::ofstream(root_ / "notes.txt") << "notes";
  fs::create_directory(root_ / "tex" / "taken.jpg");
  const FreshNameSource taken = [] { return std::string("taken.jpg"); };
  struct Case {
    const char* what;
    fs::path folder;
    const char* name;
    FreshNameSource names;
    int reason;
  };
  const Case cases[] = {
      {"no such folder", root_ / "gone", "brick.jpg", {}, ENOENT},
      {"a file as the folder", root_ / "notes.txt", "brick.jpg", {}, ENOTDIR},
      {"a folder under the name", root_ / "tex", "taken.jpg", {}, EISDIR},
      {"every new name taken", root_ / "tex", "roof.jpg", taken, EEXIST},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int reason = 0;
    EXPECT_EQ(Write(c.folder, c.name, c.names, &reason), FreshFileResult::Failed);
    EXPECT_EQ(reason, c.reason);
  }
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

// The name source is asked for the new file's name after the final name was found free: what it
// puts under the final name then is there before the move, as if another program had been quicker.
TEST_F(FreshFileTest, AnEntryPutUnderTheNameWhileTheBytesAreWrittenIsNeverReplaced) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> put;
    FreshFileResult result;
  } cases[] = {
      {"a file", [](const fs::path& at) { std::ofstream(at) << "theirs"; }, FreshFileResult::Kept},
      {"a link", [this](const fs::path& at) { fs::create_symlink(root_ / "elsewhere" / "precious.txt", at); },
       FreshFileResult::TargetIsLink},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = std::string("put-") + (c.result == FreshFileResult::Kept ? "file" : "link") + ".jpg";
    const fs::path target = root_ / "tex" / name;
    const FreshNameSource names = [&c, &target] {
      c.put(target);
      return std::string(".vemro-part-000000000001");
    };
    EXPECT_EQ(Write(root_ / "tex", name.c_str(), names), c.result);
    EXPECT_EQ(FreshRead(target), c.result == FreshFileResult::Kept ? "theirs" : "keep");
    EXPECT_EQ(Precious(), "keep");
    EXPECT_EQ(fs::is_symlink(target), c.result == FreshFileResult::TargetIsLink);
    EXPECT_FALSE(fs::exists(root_ / "tex" / ".vemro-part-000000000001"));
    fs::remove(target);
  }
}

// What a signal handler told of the new file would know at each moment of a write: every path it
// is told, with whether an entry was there already and whether the file made is told with it, and
// each time it is cleared.
std::vector<std::string> g_watched;
fs::path g_watchedBelow;

void RecordWatch(const host::String* temporary, int, const host::String*, const scenedoc::PlatformFileIdentity* made) {
  if (temporary == nullptr) {
    g_watched.push_back("cleared");
    return;
  }
  const fs::path path = StringToUtf8(*temporary);
  std::error_code ec;
  g_watched.push_back(path.lexically_relative(g_watchedBelow).generic_string() +
                      (fs::exists(fs::symlink_status(path, ec)) ? " (there)" : "") + (made ? " (made)" : ""));
}

// Told before the create, a signal at any moment after it finds the path known, and the file made
// once created, so that the handler removes that file alone; cleared after a name found taken, the
// handler never goes on naming an entry that is someone else's.
TEST_F(FreshFileTest, TheWatchIsToldThePartBeforeItIsCreatedAndClearedWhenTheNameIsTaken) {
  std::ofstream(root_ / "tex" / "part-1") << "theirs";
  int calls = 0;
  const FreshNameSource names = [&calls] { return "part-" + std::to_string(++calls); };
  g_watched.clear();
  g_watchedBelow = root_;
  const scenedoc::TemporaryFileWatch before = scenedoc::SetTemporaryFileWatch(RecordWatch);
  const FreshFileResult named = Write(root_ / "tex", "brick.jpg", names);
  const std::vector<std::string> watchedNamed = g_watched;
  g_watched.clear();
  const FreshFileResult random = Write(root_ / "tex", "roof.jpg");
  const std::vector<std::string> watchedRandom = g_watched;
  scenedoc::SetTemporaryFileWatch(before);

  EXPECT_EQ(named, FreshFileResult::Written);
  EXPECT_EQ(watchedNamed, (std::vector<std::string>{"tex/part-1 (there)", "cleared", "tex/part-2",
                                                    "tex/part-2 (there) (made)", "cleared"}));
  EXPECT_EQ(FreshRead(root_ / "tex" / "part-1"), "theirs");
  EXPECT_EQ(random, FreshFileResult::Written);
  ASSERT_EQ(watchedRandom.size(), 3u);
  EXPECT_EQ(watchedRandom[0].rfind("tex/.vemro-part-", 0), 0u) << watchedRandom[0];
  EXPECT_EQ(watchedRandom[0].find(" (there)"), std::string::npos) << watchedRandom[0];
  EXPECT_EQ(watchedRandom[1], watchedRandom[0] + " (there) (made)");
  EXPECT_EQ(watchedRandom[2], "cleared");
  EXPECT_EQ(EntriesOf(root_ / "tex"), (std::set<std::string>{"brick.jpg", "part-1", "roof.jpg"}));
}

#if !defined(_WIN32)
// (The fixture needs links, which a Windows test run may not make.)
TEST_F(FreshFileTest, NewFilesWhoseWriterIsGoneAreRemovedButNotOneAWriterHolds) {
  const fs::path tex = root_ / "tex";
  const std::set<std::string> left = {".vemro-part-0123456789ab", ".vemro-part-000000000000"};
  const std::string held = ".vemro-part-00000000cafe";
  const std::set<std::string> others = {
      held,
      ".vemro-part-0123456789AB",   // no name a write gives
      ".vemro-part-0123456789a",    // one digit short
      ".vemro-part-0123456789abc",  // one digit more
      "vemro-part-0123456789ab",
      "brick.jpg",
  };
  for (const std::string& name : left) std::ofstream(tex / name) << "part";
  for (const std::string& name : others) std::ofstream(tex / name) << "part";
  std::set<std::string> kept = others;
  fs::create_directory(tex / ".vemro-part-111111111111");
  kept.insert(".vemro-part-111111111111");
  fs::create_symlink(root_ / "elsewhere" / "precious.txt", tex / ".vemro-part-222222222222");
  kept.insert(".vemro-part-222222222222");
  // Held as a write that still runs holds it, by its lock.
  const int writer = open((tex / held).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(flock(writer, LOCK_EX | LOCK_NB), 0);

  RemoveAbandonedFreshFiles(host::Filename(host::String(tex.string().c_str())));
  EXPECT_EQ(EntriesOf(tex), kept);
  EXPECT_EQ(FreshRead(tex / held), "part");
  EXPECT_EQ(Precious(), "keep");

  // Once its writer is gone, it is a leftover too; nothing is removed through a folder that is a link.
  close(writer);
  std::ofstream(root_ / "elsewhere" / ".vemro-part-333333333333") << "part";
  fs::create_directory_symlink(root_ / "elsewhere", root_ / "linked");
  RemoveAbandonedFreshFiles(host::Filename(host::String((root_ / "linked").string().c_str())));
  EXPECT_TRUE(fs::exists(root_ / "elsewhere" / ".vemro-part-333333333333"));
  RemoveAbandonedFreshFiles(host::Filename(host::String(tex.string().c_str())));
  kept.erase(held);
  EXPECT_EQ(EntriesOf(tex), kept);
}
#endif

}  // namespace
}  // namespace plugintest
