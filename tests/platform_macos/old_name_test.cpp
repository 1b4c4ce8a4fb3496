// File names of old scene files: classic Mac paths become POSIX paths on reading; everything
// else stays as stored, and bad counts fail without taking a partial name.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../frameworks/scenedoclib/platform/macos/file_mac_oldname.h"
#include "c4d_basefile.h"
#include "c4d_filename.h"
#include "c4d_string.h"

using namespace scenedoc;

namespace {

// The stored body of a file-name value: a big-endian count and big-endian UTF-16 units.
std::vector<UChar> NameValue(const std::u16string& name, Int32 count) {
  // The count is written as given and never checked against the name, so the bad-count cases can
  // store 0x7FFFFFFF or -4 in front of two real units.
  std::vector<UChar> bytes;
  // The cast to UInt32 makes the shifts well defined for a negative count: -4 is stored as FF FF
  // FF FC.
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<UChar>(UInt32(count) >> shift));
  for (char16_t u : name) {
    bytes.push_back(static_cast<UChar>(u >> 8));
    bytes.push_back(static_cast<UChar>(u & 0xFF));
  }
  return bytes;
}

// The stored count is in bytes, not units, so u"ab" gets 4.
std::vector<UChar> NameValue(const std::u16string& name) {
  return NameValue(name, static_cast<Int32>(name.size() * 2));
}

std::u16string Units(const String& s) {
  // Sized before the copy because CopyUnits writes straight into it. For an empty string &out[0]
  // still refers to the terminator, so the pointer stays valid.
  std::u16string out(static_cast<size_t>(s.GetLength()), u'\0');
  s.CopyUnits(reinterpret_cast<UInt16*>(&out[0]), s.GetLength());
  return out;
}

// Reads one value from memory; returns the error code and the name read.
Int32 ReadValue(std::vector<UChar> bytes, Int32 version, std::u16string& name, const std::u16string& before = u"") {
  Filename source;
  // The source is handed the address of bytes, which is a by-value parameter and therefore
  // outlives both source and file.
  source.SetMemoryReadMode(bytes.data(), static_cast<Int64>(bytes.size()));
  BaseFile file;
  EXPECT_TRUE(file.Open(source, BASEFILE_MODE_READ));
  // Starting out from `before` lets a caller tell a name that was replaced from one that was left
  // alone.
  Filename out(String(reinterpret_cast<const UInt16*>(before.c_str())));
  const Int32 error = macos::ReadFileNameValue(file, version, out);
  name = Units(out.GetString());
  return error;
}

struct NameCase {
  const char* what;
  Int32 version;
  std::u16string stored;
  std::u16string expected;
};

TEST(OldMacNames, ConvertedOnlyInOldFilesAndOnlyInColonForm) {
  const std::u16string kUnconvertible = std::u16string(u"Disk:") + char16_t(0xD800) + u":x";
  const std::u16string old = u"Macintosh HD:Textures:wood.tif";
  const std::u16string posix = u"/Volumes/Macintosh HD/Textures/wood.tif";
  const NameCase cases[] = {
      {"old file", 9000, old, posix},
      {"header without version", 6000, old, posix},
      {"last old version", 10001, old, posix},
      {"first new version", 10002, old, old},
      {"relative colon path", 9000, u":Textures:wood.tif", u"Textures/wood.tif"},
      {"no colon", 9000, u"wood.tif", u"wood.tif"},
      {"drive letter path", 9000, u"C:\\Textures\\wood.tif", u"C:\\Textures\\wood.tif"},
      {"colon with slash", 9000, u"/Users/a:b/wood.tif", u"/Users/a:b/wood.tif"},
      // The system cannot turn an unpaired surrogate into a path: the stored name stays.
      {"unconvertible", 9000, kUnconvertible, kUnconvertible},
  };
  // Every row expects error 0, the unconvertible one too: a name that stays as stored is no read
  // failure.
  for (const NameCase& c : cases) {
    std::u16string name;
    EXPECT_EQ(ReadValue(NameValue(c.stored), c.version, name), 0) << c.what;
    EXPECT_EQ(name, c.expected) << c.what;
  }
}

TEST(OldMacNames, LongNamesAreConvertedCompletely) {
  // Beyond the 2048 units a fixed local copy would hold.
  std::u16string stored = u"Disk";
  std::u16string expected = u"/Volumes/Disk";
  // Both pieces are 7 units long, so the two texts grow in step: 4 + 428 * 7 makes exactly 3000
  // stored units.
  while (stored.size() < 3000) {
    stored += u":folder";
    expected += u"/folder";
  }
  std::u16string name;
  EXPECT_EQ(ReadValue(NameValue(stored), 9000, name), 0);
  EXPECT_EQ(name, expected);
}

TEST(OldMacNames, EmptyNameAtAnyVersion) {
  for (Int32 version : {6000, 10001, 20000}) {
    std::u16string name;
    // A count of 0 is valid and replaces "previous" with an empty name, unlike the bad counts
    // below, which leave it.
    EXPECT_EQ(ReadValue(NameValue(u""), version, name, u"previous"), 0);
    EXPECT_EQ(name, u"");
  }
}

TEST(OldMacNames, BadCountsFailAndLeaveTheNameAlone) {
  struct Bad {
    const char* what;
    std::vector<UChar> bytes;
    Int32 error;
  };
  // The 16 units need 32 bytes, so the count is right at first; the cut leaves 29 of them and ends
  // inside a unit.
  std::vector<UChar> truncated = NameValue(u"Disk:folder:file", 32);
  truncated.resize(truncated.size() - 3);
  // A count that promises more than the memory holds is a read error, while a negative or odd one
  // gives -100. The odd count 3 would fit in the 4 bytes present, so it is refused for being odd.
  const Bad cases[] = {
      {"fewer bytes than counted", truncated, BASEFILE_ERROR_READ},
      {"huge count", NameValue(u"ab", 0x7FFFFFFF), BASEFILE_ERROR_READ},
      {"negative count", NameValue(u"ab", -4), -100},
      {"odd count", NameValue(u"ab", 3), -100},
      {"count cut short", {0, 0}, BASEFILE_ERROR_READ},
  };
  for (const Bad& c : cases) {
    std::u16string name;
    EXPECT_EQ(ReadValue(c.bytes, 9000, name, u"previous"), c.error) << c.what;
    EXPECT_EQ(name, u"previous") << c.what;
  }
}

TEST(OldMacNames, NamesAreSetByThePathRule) {
  // One trailing separator goes, as for every path.
  std::u16string name;
  // The name has no colon and version 20000 is past the conversion, so the slash is dropped by
  // setting the name, not by the classic path rule.
  EXPECT_EQ(ReadValue(NameValue(u"/Users/me/Textures/"), 20000, name), 0);
  EXPECT_EQ(name, u"/Users/me/Textures");
}

TEST(OldMacNames, ClassicPathTest) {
  // A single colon is enough, but a slash or backslash anywhere rules the classic form out.
  const struct {
    std::u16string name;
    bool old;
  } cases[] = {{u"a:b", true}, {u":", true}, {u"ab", false}, {u"", false}, {u"a:b/c", false}, {u"a:b\\c", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(macos::IsOldMacFileName(c.name.data(), static_cast<Int32>(c.name.size())), c.old);
  }
}

}  // namespace
