// Replacing and deleting whole files on disk.
#include "file_fixture.h"

namespace {

using scenedoc::Filename;
using scenedoc::MemoryFile;

TEST_F(FileTest, ReplaceMovesTheFileOverTheTarget) {
  WriteRaw("new", Pattern(10));
  // The old target is much longer than the new content, so any tail left from it would show in the
  // comparison.
  WriteRaw("old", Pattern(5000));
  EXPECT_TRUE(scenedoc::ReplaceDiskFile(NameOf("new"), NameOf("old")));
  EXPECT_EQ(ReadRaw("old"), Pattern(10));
  EXPECT_FALSE(Exists("new"));
  // Also onto a path where nothing is yet.
  EXPECT_TRUE(scenedoc::ReplaceDiskFile(NameOf("old"), NameOf("fresh")));
  EXPECT_EQ(ReadRaw("fresh"), Pattern(10));
  EXPECT_FALSE(Exists("old"));
}

TEST_F(FileTest, FailedReplaceLeavesTheTargetAlone) {
  WriteRaw("target", Pattern(7));
  // A memory name is never taken for the disk file its path text names.
  WriteRaw("source", Pattern(2));
  MemoryFile descriptor;
  Filename memory = NameOf("source");
  memory.SetMemoryWriteMode(&descriptor);
  // Each source here must be refused. The target is read again after every attempt, so a replace
  // that removes it first and fails later would be noticed.
  const struct {
    const char* what;
    Filename from;
  } cases[] = {
      {"missing source", NameOf("missing")},
      {"empty name", Filename()},
      {"memory name", memory},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(scenedoc::ReplaceDiskFile(c.from, NameOf("target"))) << c.what;
    EXPECT_EQ(ReadRaw("target"), Pattern(7)) << c.what;
  }
  // Deleting must refuse the memory name too, although a disk file exists under the same path
  // text; its two bytes must survive.
  EXPECT_FALSE(scenedoc::RemoveDiskFile(memory));
  EXPECT_EQ(ReadRaw("source"), Pattern(2));
}

TEST_F(FileTest, RemoveDeletesFilesOnly) {
  WriteRaw("doomed", Pattern(3));
  EXPECT_TRUE(scenedoc::RemoveDiskFile(NameOf("doomed")));
  EXPECT_FALSE(Exists("doomed"));
  // Removing a file that is already gone counts as a failure, not as a success with nothing to do.
  EXPECT_FALSE(scenedoc::RemoveDiskFile(NameOf("doomed")));
  // The folder is empty on purpose: std::filesystem::remove would delete it, while RemoveDiskFile
  // has to refuse.
  ASSERT_TRUE(std::filesystem::create_directory(PathOf("folder")));
  EXPECT_FALSE(scenedoc::RemoveDiskFile(NameOf("folder")));
  EXPECT_TRUE(Exists("folder"));
  EXPECT_FALSE(scenedoc::RemoveDiskFile(Filename()));
}

}  // namespace
