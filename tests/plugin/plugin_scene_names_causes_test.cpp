// What the console tells of a scene's names and of a profile a light cannot take: a name's control
// characters and an 8-bit scene's bytes without a character as escapes, a refused profile by the
// limit of the reader it meets.
#include <string>

#include "VEMRO_import_c4d_EscapedName.h"
#include "VEMRO_import_c4d_ProfileRefusal.h"
#include "c4d_ieslight.h"
#include "plugin_fixture.h"

namespace plugintest {
namespace {

TEST(PluginSceneNames, ControlCharactersAndBytesWithoutACharacterShowAsEscapes) {
  const struct {
    std::string bytes;
    bool utf8;
    std::string shown;  // UTF-8
  } cases[] = {
      {"a\x01" "b.png", false, "a\\x01b.png"},
      // Windows-1252: 0xFF is y with diaeresis, 0x80 the euro sign, 0x81 no character.
      {"\xFF\x81\x80.png", false, "\xC3\xBF\\x81\xE2\x82\xAC.png"},
      {"a\x7F\x1B", false, "a\\x7f\\x1b"},
      // A backslash-u of the name is the name's own text, not an escape to read.
      {"\\u0041.png", false, "\\u0041.png"},
      {"a\x01\xC2\x85\xF0\x9F\x8F\xA0.png", true, "a\\x01\\u0085\xF0\x9F\x8F\xA0.png"},
      // Bytes that are no UTF-8 character's form.
      {"a\xFF\xC3.png", true, "a\\xff\\xc3.png"},
      {"", true, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8(EscapedSceneName(c.bytes, c.utf8)), c.shown) << c.shown;
}

TEST(PluginSceneNames, ATextAsReadShowsItsControlCharactersAsEscapes) {
  const std::u16string read = u"a\u0001\u0085\u00FF\U0001F3E0.png";
  const host::String text(reinterpret_cast<const host::UInt16*>(read.data()), static_cast<host::Int32>(read.size()));
  EXPECT_EQ(Utf8(EscapedText(text)), "a\\x01\\u0085\xC3\xBF\xF0\x9F\x8F\xA0.png");
}

// A valid profile's start with the counts given, its TILT line after the bytes given.
std::string ProfileHead(size_t before, const std::string& tilt, int vertical, int horizontal) {
  return std::string(before, '\n') + "TILT=" + tilt + "1 1000 1.0 " + std::to_string(vertical) + " " +
         std::to_string(horizontal) + " 1 2 0 0 0\n1 1 0\n";
}

TEST(PluginProfileRefusal, TheReadersLimitIsToldWhereTheFileMeetsIt) {
  const struct {
    const char* name;
    scenedoc::Int32 result;
    std::string bytes;
    bool known;  // the file read holds the bytes
    const char* told;
  } cases[] = {
      {"empty", scenedoc::IES_ERROR_NOT_IES, "", true, "it is empty"},
      {"empty, another file read", scenedoc::IES_ERROR_NOT_IES, "", false, "it is not a photometric file"},
      // The probe looks for the four letters at each start from 0 to 1,015 of the first 1,024 bytes.
      {"TILT after the probe", scenedoc::IES_ERROR_NOT_IES, ProfileHead(2048, "NONE\n", 3, 1), true,
       "no TILT line begins in its first 1,016 bytes"},
      {"TILT at byte 1,016", scenedoc::IES_ERROR_NOT_IES, ProfileHead(1016, "NONE\n", 3, 1), true,
       "no TILT line begins in its first 1,016 bytes"},
      {"TILT at byte 1,020", scenedoc::IES_ERROR_NOT_IES, ProfileHead(1020, "NONE\n", 3, 1), true,
       "no TILT line begins in its first 1,016 bytes"},
      {"TILT after the probe, another file read", scenedoc::IES_ERROR_NOT_IES, ProfileHead(2048, "NONE\n", 3, 1),
       false, "it is not a photometric file"},
      {"no TILT at all", scenedoc::IES_ERROR_NOT_IES, std::string(2048, 'x'), true, "it is not a photometric file"},
      {"tilt in lower case", scenedoc::IES_ERROR_NOT_IES, std::string(2048, '\n') + "tilt=none\n", true,
       "it is not a photometric file"},
      {"vertical above the limit", scenedoc::IES_ERROR_PARSE, ProfileHead(0, "NONE\n", 1025, 1), true,
       "more than 1,024 angles"},
      {"horizontal above the limit", scenedoc::IES_ERROR_PARSE, ProfileHead(0, "NONE\n", 3, 2000), true,
       "more than 1,024 angles"},
      {"counts on the TILT line, split by commas", scenedoc::IES_ERROR_PARSE, "TILT=NONE,1,1000,1,2000,1,1,2,0,0,0\n",
       true, "more than 1,024 angles"},
      {"after the tilt angles", scenedoc::IES_ERROR_PARSE, ProfileHead(0, "INCLUDE\n1\n2\n0 90\n1 1\n", 2000, 1), true,
       "more than 1,024 angles"},
      {"at the limit, cut short", scenedoc::IES_ERROR_PARSE, ProfileHead(0, "NONE\n", 1024, 1024), true,
       "it cannot be read as a photometric file"},
      {"tilt from a file", scenedoc::IES_ERROR_PARSE, ProfileHead(0, "lamp.tlt\n", 2000, 1), true,
       "it cannot be read as a photometric file"},
      {"above the limit, another file read", scenedoc::IES_ERROR_PARSE, ProfileHead(0, "NONE\n", 2000, 1), false,
       "it cannot be read as a photometric file"},
      {"cannot be opened", scenedoc::IES_ERROR_OPEN, "", true, "it cannot be opened"},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(ProfileRefusal(c.result, c.known ? c.bytes.data() : nullptr, c.bytes.size()), c.told) << c.name;
}

}  // namespace
}  // namespace plugintest
