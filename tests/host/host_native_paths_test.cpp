// Full paths made of the paths a person types: the file they name is the one the system opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "c4d_utf8_names.h"
#include "host_native_files.h"
#include "host_resource_files.h"
#include "host_test_support.h"

namespace hosttest {
namespace {

// The UTF-16 units of a String.
std::u16string Units(const host::String& s) {
  std::u16string units;
  for (host::Int32 i = 0; i < s.GetLength(); ++i) units += static_cast<char16_t>(s.ConstCharRefAt(i).GetChar());
  return units;
}

// A name the user gives (U+1F3E0 in it) is the host's text, kept character for character through the
// String and back; only text that is no UTF-8 keeps the decoding of text inside files.
TEST(HostText, NamesKeepCharactersBeyondTheSixteenBitRange) {
  const struct {
    const char* what;
    std::string utf8;
    std::u16string units;
  } cases[] = {
      {"a character beyond the 16-bit range", "Haus \xF0\x9F\x8F\xA0.VEMRO", u"Haus \xD83C\xDFE0.VEMRO"},
      {"two of them and a 16-bit one", "\xF0\xA0\x80\x80 \xC3\xB6\xF4\x8F\xBF\xBF",
       u"\xD840\xDC00 \x00F6\xDBFF\xDFFF"},
      {"plain text", "brick.png", u"brick.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const host::String text = host::FromUtf8(c.utf8);
    EXPECT_EQ(Units(text), c.units);
    EXPECT_EQ(host::ToUtf8(text), c.utf8);
    EXPECT_EQ(scenedoc::Utf8NameOf(text), c.utf8);
    EXPECT_EQ(Units(host::PathFilename(c.utf8).GetString()), c.units);
  }
  // Bytes that are no UTF-8 text, or hold a 0, name nothing exactly.
  host::String none;
  EXPECT_FALSE(scenedoc::StringFromUtf8Name("caf\xE9.VEMRO", none));
  EXPECT_FALSE(scenedoc::StringFromUtf8Name(std::string("a\0b", 3), none));
  EXPECT_EQ(none.GetLength(), 0);
  // A surrogate without its pair has no UTF-8 name; a message still shows it, unit by unit.
  const char16_t lone[] = {u'x', 0xD83C, 0};
  const host::String half(reinterpret_cast<const host::UInt16*>(lone));
  EXPECT_EQ(scenedoc::Utf8NameOf(half), "");
  EXPECT_EQ(host::ToUtf8(half), "x\xED\xA0\xBC");
}

#if !defined(_WIN32)
namespace fs = std::filesystem;

// folder/real/sub/plain, folder/link -> real/sub, folder/nowhere -> a name that is not there,
// folder/file -> real/sub/note.txt.
TEST_F(HostTest, FullPathsGoUpFromWhereALinkLeadsAndKeepEveryOtherName) {
  ASSERT_TRUE(fs::create_directories(home_ + "/real/sub/plain"));
  fs::create_directory_symlink("real/sub", home_ + "/link");
  fs::create_symlink("missing/sub", home_ + "/nowhere");
  std::ofstream(home_ + "/real/sub/note.txt") << "a file";
  fs::create_symlink("real/sub/note.txt", home_ + "/file");
  const std::string real = fs::canonical(home_ + "/real").string();
  const struct {
    const char* given;
    std::string full;
  } cases[] = {
      // A ".." after a link leaves the folder the link leads to.
      {"/link/../house.VEMRO", real + "/house.VEMRO"},
      {"/link/./../../house.VEMRO", fs::canonical(home_).string() + "/house.VEMRO"},
      // After a plain folder it goes back by the text, links before it keep their names.
      {"/link/plain/../house.VEMRO", home_ + "/link/house.VEMRO"},
      {"/real/sub/../house.VEMRO", home_ + "/real/house.VEMRO"},
      // Without a ".." a link is not resolved.
      {"/link/house.VEMRO", home_ + "/link/house.VEMRO"},
      {"//link/.//plain/", home_ + "/link/plain"},
      // A link that leads to no folder: neither does the path.
      {"/nowhere/../house.VEMRO", home_ + "/nowhere/../house.VEMRO"},
      {"/file/../house.VEMRO", home_ + "/file/../house.VEMRO"},
  };
  for (const auto& c : cases) EXPECT_EQ(host::AbsoluteNativePath(home_ + c.given), c.full) << c.given;
  EXPECT_EQ(host::AbsoluteNativePath("/.."), "/");
}
#endif

}  // namespace
}  // namespace hosttest
