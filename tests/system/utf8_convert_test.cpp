// UTF-16 texts turned into the UTF-8 names the system takes, and byte files refusing a path that
// has no such name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "c4d_basefile.h"
#include "c4d_filename.h"
#include "c4d_string.h"
#include "platform_utf8.h"

namespace scenedoc {
namespace {

TEST(Utf16ToUtf8, ConvertsValidTextsAndRefusesUnpairedSurrogates) {
  struct Case {
    const char* what;
    std::u16string units;
    std::size_t count;  // units converted
    bool ok;
    std::string utf8;   // expected when ok
  };
  const Case cases[] = {
      {"ascii", u"a/b.c4d", 7, true, "a/b.c4d"},
      {"two-byte forms", u"\u00E9\u07FF", 2, true, "\xC3\xA9\xDF\xBF"},
      {"three-byte forms", u"\u0800\u20AC\uFFFF", 3, true, "\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBF"},
      {"surrogate pairs", u"\U0001F600\U00010000\U0010FFFF", 6, true,
       "\xF0\x9F\x98\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
      {"embedded zero kept", std::u16string(u"a\0b", 3), 3, true, std::string("a\0b", 3)},
      {"lone high surrogate at the end", u"ab\xD83D", 3, false, ""},
      {"high surrogate before a plain unit", u"\xD83Dx", 2, false, ""},
      {"two high surrogates", u"\xD83D\xD83D", 2, false, ""},
      {"lone low surrogate", u"x\xDE00", 2, false, ""},
      {"low before high", u"\xDE00\xD83D", 2, false, ""},
      {"pair cut by the count", u"\U0001F600", 1, false, ""},
      {"count stops before the rest", u"ab\xDE00", 2, true, "ab"},
  };
  for (const Case& c : cases) {
    std::string out = "stale";
    EXPECT_EQ(platform::Utf16ToUtf8(c.units.data(), c.count, out), c.ok) << c.what;
    if (c.ok) {
      EXPECT_EQ(out, c.utf8) << c.what;
    }
  }
}

TEST(Utf16ToUtf8, ZeroLengthGivesEmptyTextAndLengthStopsAtTheTerminator) {
  std::string out = "stale";
  EXPECT_TRUE(platform::Utf16ToUtf8(nullptr, 0, out));
  EXPECT_EQ(out, "");
  EXPECT_TRUE(platform::Utf16ToUtf8(u"abc", 0, out));
  EXPECT_EQ(out, "");

  EXPECT_EQ(platform::Utf16Length(nullptr), 0u);
  EXPECT_EQ(platform::Utf16Length(u""), 0u);
  EXPECT_EQ(platform::Utf16Length(u"ab\U0001F600"), 4u);
}

// A path with an unpaired surrogate must not open the file whose name has a replacement
// character in its place.
TEST(Utf16ToUtf8, BrokenSurrogateInAPathOpensNoFile) {
  std::string dir = (std::filesystem::temp_directory_path() / "utf8name-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  const std::string replaced = dir + "/x\xEF\xBF\xBD.bin";  // "x", U+FFFD
  { std::ofstream(replaced, std::ios::binary) << "data"; }
  ASSERT_TRUE(std::filesystem::exists(replaced));

  const std::string prefix = dir + "/x";
  std::vector<UInt16> units(prefix.begin(), prefix.end());  // the scratch folder is ASCII
  units.push_back(0xD800);
  for (char ch : std::string(".bin")) units.push_back(UInt16(ch));

  for (Int32 mode : {BASEFILE_MODE_READ, BASEFILE_MODE_WRITE, BASEFILE_MODE_READWRITE}) {
    BaseFile file;
    EXPECT_FALSE(file.Open(Filename(String(units.data(), Int32(units.size()))), mode)) << mode;
    EXPECT_EQ(file.GetError(), BASEFILE_ERROR_OPEN) << mode;
  }
  // Nothing was written to the other name, and no new name appeared.
  std::ifstream in(replaced, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "data");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace scenedoc
