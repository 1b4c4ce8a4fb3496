#include <gtest/gtest.h>

#include <string>

#include "c4d_filename.h"
#include "c4d_memoryfile.h"
#include "c4d_string.h"

using scenedoc::Filename;
using scenedoc::MemoryFile;
using scenedoc::String;

namespace {

std::string Utf8(const String& s) {
  std::string out(static_cast<size_t>(s.GetCStringLen(scenedoc::STRING_ENCODING_UTF8)) + 1, '\0');
  s.GetCString(&out[0], static_cast<scenedoc::Int32>(out.size()), scenedoc::STRING_ENCODING_UTF8);
  out.pop_back();
  return out;
}

std::string PathOf(const Filename& f) { return Utf8(f.GetString()); }

}  // namespace

#ifndef _WIN32
// Builds other than Windows split at '/' only.
TEST(FilenameTest, SetStringRemovesOneSeparatorThenSpaces) {
  const struct {
    const char* input;
    const char* expected;
  } cases[] = {
      {"dir/", "dir"},
      {"dir//", "dir/"},
      {"/", "/"},           // the root stays
      {"dir/ ", "dir/"},    // the separator is tested before the spaces go
      {"file.txt  ", "file.txt"},
      {"  ", ""},
      {"", ""},
      {"a\\b\\", "a\\b\\"},  // a backslash is an ordinary character here
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(PathOf(Filename(c.input)), c.expected);
  }
}

TEST(FilenameTest, SplitsIntoDirectoryAndFile) {
  const struct {
    const char* path;
    const char* directory;
    const char* file;
  } cases[] = {
      {"/home/user/image.tif", "/home/user", "image.tif"},
      {"image.tif", "", "image.tif"},
      {"/image.tif", "", "image.tif"},
      {"dir/sub/", "dir", "sub"},
      {"C:\\dir\\file.tif", "", "C:\\dir\\file.tif"},
      {"preset://lib/item", "preset://lib", "item"},
      {"preset://lib", "preset:", "lib"},  // "preset:/" is no preset path
      {"a/b c /d", "a/b c", "d"},  // the directory goes through SetString too
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Filename f(c.path);
    EXPECT_EQ(PathOf(f.GetDirectory()), c.directory);
    EXPECT_EQ(PathOf(f.GetFile()), c.file);
    EXPECT_EQ(Utf8(f.GetFileString()), c.file);
  }
  EXPECT_TRUE(Filename("preset://lib/item").IsPreset());
  EXPECT_FALSE(Filename("/preset://lib").IsPreset());
}

TEST(FilenameTest, JoinsWithExactlyOneSeparator) {
  EXPECT_EQ(PathOf(Filename(Filename("/home/user"), Filename("docs/image.tif"))), "/home/user/image.tif");
  EXPECT_EQ(PathOf(Filename(Filename(""), Filename("docs/image.tif"))), "image.tif");
  EXPECT_EQ(PathOf(Filename(Filename("/home"), Filename("name   "))), "/home/name");

  Filename f("/old/dir/file.txt");
  f.SetFile(Filename("other.txt"));
  EXPECT_EQ(PathOf(f), "/old/dir/other.txt");
  f.SetDirectory(Filename("/new"));
  EXPECT_EQ(PathOf(f), "/new/other.txt");

  Filename bare("file.txt");
  bare.SetFile(Filename("x/other.txt"));
  EXPECT_EQ(PathOf(bare), "/other.txt");  // no directory: a leading separator

  Filename added;
  added.AddFile(Filename("a/first"));
  EXPECT_EQ(PathOf(added), "first");
  added.AddFile(Filename("second  "));
  EXPECT_EQ(PathOf(added), "first/second");
  added.AddFile(Filename("third.txt"));
  EXPECT_EQ(PathOf(added), "first/second/third.txt");
}

TEST(FilenameTest, SuffixRules) {
  const struct {
    const char* path;
    const char* suffix;          // GetSuffix
    const char* cleared;         // ClearSuffix
    const char* clearedComplete; // ClearSuffixComplete
    const char* withPng;         // SetSuffix("png")
  } cases[] = {
      {"image.jpeg", "jpeg", "image", "image", "image.png"},
      {"image.tif", "tif", "image", "image", "image.png"},
      {"archive.abcdefg", "", "archive.abcdefg", "archive", "archive.abcdefg.png"},
      {"archive.abcdef", "abcdef", "archive", "archive", "archive.png"},
      {"dir.d/file", "", "dir.d/file", "dir.d/file", "dir.d/file.png"},
      {"noext", "", "noext", "noext", "noext.png"},
      {"a.b.c", "c", "a.b", "a.b", "a.b.png"},
      {"trailing.", "", "trailing", "trailing", "trailing.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Filename f(c.path);
    EXPECT_EQ(Utf8(f.GetSuffix()), c.suffix);
    Filename cleared(f);
    cleared.ClearSuffix();
    EXPECT_EQ(PathOf(cleared), c.cleared);
    Filename complete(f);
    complete.ClearSuffixComplete();
    EXPECT_EQ(PathOf(complete), c.clearedComplete);
    Filename png(f);
    png.SetSuffix(String("png"));
    EXPECT_EQ(PathOf(png), c.withPng);
  }

  const struct {
    const char* path;
    const char* suffix;
    bool matches;
  } checks[] = {
      {"image.TIF", "tif", true}, {"image.tif", "TIF", true}, {"image.TIF", "tiff", false},
      {"image.tiff", "tif", false}, {"image", "", false},      {"dir.tif/file", "tif", false},
      {"a.verylongsuffix", "verylongsuffix", true},
  };
  for (const auto& c : checks) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Filename(c.path).CheckSuffix(String(c.suffix)), c.matches);
  }
}

#else
// The Windows build splits at '\\', and at '/' only in preset paths.
TEST(FilenameTest, WindowsSeparatorRules) {
  const struct {
    const char* input;
    const char* path;
    const char* directory;
    const char* file;
  } cases[] = {
      {"C:\\dir\\file.tif", "C:\\dir\\file.tif", "C:\\dir", "file.tif"},
      {"C:/dir/file.tif", "C:/dir/file.tif", "", "C:/dir/file.tif"},
      {"dir\\", "dir", "", "dir"},
      {"\\", "", "", ""},
      {"dir\\ ", "dir\\", "dir", ""},  // the separator is tested before the space goes
      {"preset://lib/item", "preset://lib/item", "preset://lib", "item"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const Filename f(c.input);
    EXPECT_EQ(PathOf(f), c.path);
    EXPECT_EQ(PathOf(f.GetDirectory()), c.directory);
    EXPECT_EQ(PathOf(f.GetFile()), c.file);
  }
  Filename bare("file.txt");
  bare.SetFile(Filename("other.txt"));
  EXPECT_EQ(PathOf(bare), "\\other.txt");
  EXPECT_EQ(Utf8(Filename("dir.d\\file").GetSuffix()), "");
}
#endif

TEST(FilenameTest, EqualityIgnoresLetterCase) {
  EXPECT_TRUE(Filename("/Dir/File.TXT") == Filename("/dir/file.txt"));
  EXPECT_TRUE(Filename("/d/\xC3\x84rger.txt") == Filename("/d/\xC3\xA4RGER.TXT"));  // Ä and ä
  EXPECT_TRUE(Filename("/a/b") != Filename("/a/c"));
  EXPECT_FALSE(Filename("/a/b") == Filename("/a/b/c"));
  EXPECT_TRUE(Filename() == Filename(""));
  EXPECT_FALSE(Filename().Content());
  EXPECT_TRUE(Filename("x").Content());
}

TEST(FilenameTest, MemoryReadModeAndCopies) {
  unsigned char bytes[] = {1, 2, 3, 4};
  Filename f("preset://x/y");
  EXPECT_FALSE(f.IsMemoryFile());
  f.SetMemoryReadMode(bytes, sizeof(bytes));
  EXPECT_TRUE(f.IsMemoryFile());
  EXPECT_FALSE(f.IsPreset());  // a memory name is no preset path
  ASSERT_NE(f.GetMemoryFile(), nullptr);
  EXPECT_EQ(f.GetMemoryFile()->data, bytes);
  EXPECT_EQ(f.GetMemoryFile()->size, 4);
  EXPECT_EQ(f.GetMemoryFile()->flags, MemoryFile::FLAG_READ);

  // A copy views the same bytes through its own descriptor and owns none of them.
  const Filename copy(f);
  ASSERT_TRUE(copy.IsMemoryFile());
  EXPECT_NE(copy.GetMemoryFile(), f.GetMemoryFile());
  EXPECT_EQ(copy.GetMemoryFile()->data, bytes);
  EXPECT_EQ(copy.GetMemoryFile()->flags & MemoryFile::FLAG_OWNS, 0);

  // Path changes keep the descriptor; assigning a plain path keeps it too.
  Filename assigned(copy);
  assigned.SetString(String("/other"));
  EXPECT_TRUE(assigned.IsMemoryFile());
  assigned = Filename("/plain");
  EXPECT_TRUE(assigned.IsMemoryFile());
  EXPECT_EQ(PathOf(assigned), "/plain");
  // Assigning a memory name replaces the descriptor of a plain one.
  Filename plain("/p");
  plain = f;
  ASSERT_TRUE(plain.IsMemoryFile());
  EXPECT_EQ(plain.GetMemoryFile()->data, bytes);
  // A Filename split off by GetDirectory or GetFile is a plain path.
  EXPECT_FALSE(f.GetFile().IsMemoryFile());
}

TEST(FilenameTest, MemoryWriteModeSharesTheCallersDescriptor) {
  MemoryFile target;
  {
    Filename f("image.jpg");
    f.SetMemoryWriteMode(&target);
    EXPECT_EQ(target.flags, MemoryFile::FLAG_WRITE | MemoryFile::FLAG_OWNS);
    EXPECT_EQ(f.GetMemoryFile(), &target);

    // Copies collect into the same descriptor, so nothing written through a copy is lost.
    Filename copy(f);
    EXPECT_EQ(copy.GetMemoryFile(), &target);
    ASSERT_TRUE(copy.GetMemoryFile()->Write("abc", 3));

    // Switching to read mode detaches the caller's descriptor without emptying it.
    unsigned char bytes[] = {9};
    f.SetMemoryReadMode(bytes, 1);
    EXPECT_EQ(f.GetMemoryFile()->data, bytes);
    EXPECT_EQ(target.GetBlockCount(), 1);
  }
  // Destroying the Filenames left the caller's data alone.
  void* p = nullptr;
  scenedoc::Int64 size = 0;
  ASSERT_TRUE(target.Join(p, size));
  ASSERT_EQ(size, 3);
  EXPECT_EQ(std::string(static_cast<const char*>(p), 3), "abc");
}
