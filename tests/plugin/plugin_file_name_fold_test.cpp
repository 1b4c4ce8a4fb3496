// Texture file names as a folder that ignores case compares them: every letter with another case
// folds, as Windows and macOS fold it, and nothing else does.
#include <string>

#include "VEMRO_import_c4d_FileNameFold.h"
#include "plugin_fixture.h"

namespace plugintest {
namespace {

// The table holds pairs that must meet as well as characters that must stay. 0x03A3, 0x03C2 and
// 0x03C3 all give 0x03C3, so the three sigmas compare equal. Folding does not always mean lower
// case: 0xAB70 goes to 0x13A0, the capital.
TEST(PluginFileNameFold, EachLetterFoldsAsUnicodesSimpleFoldingHasIt) {
  const struct {
    host::UInt32 c;
    host::UInt32 folded;
    const char* what;
  } cases[] = {
      {0x0041, 0x0061, "A"},
      {0x0061, 0x0061, "a stays"},
      {0x0178, 0x00FF, "Y with diaeresis, capital"},
      {0x00FF, 0x00FF, "y with diaeresis stays"},
      {0x0160, 0x0161, "S with caron"},
      {0x00C9, 0x00E9, "E with acute"},
      {0x00C4, 0x00E4, "A with diaeresis"},
      {0x00D7, 0x00D7, "the multiplication sign between the capitals stays"},
      {0x00DF, 0x00DF, "sharp s stays: simple folding makes no ss of it"},
      {0x1E9E, 0x00DF, "capital sharp s"},
      {0x00B5, 0x03BC, "micro sign"},
      {0x03A3, 0x03C3, "capital sigma"},
      {0x03C2, 0x03C3, "final sigma"},
      {0x03C3, 0x03C3, "sigma stays"},
      {0x0414, 0x0434, "Cyrillic De"},
      {0x0401, 0x0451, "Cyrillic Io"},
      {0x212A, 0x006B, "Kelvin sign"},
      {0x212B, 0x00E5, "Angstrom sign"},
      {0x0130, 0x0130, "capital I with dot stays: its folding is no simple one"},
      {0x0131, 0x0131, "dotless i stays"},
      {0xAB70, 0x13A0, "Cherokee small a folds to its capital"},
      {0xFF21, 0xFF41, "fullwidth A"},
      {0x10400, 0x10428, "Deseret long I, beyond 16 bits"},
      {0x1E921, 0x1E943, "the last capital that folds"},
      {0x002D, 0x002D, "hyphen"},
      {0x0030, 0x0030, "digit"},
      {0xD800, 0xD800, "a surrogate unit"},
      {0x10FFFF, 0x10FFFF, "the last character"},
  };
  // EXPECT lets the loop go on after a mismatch, and the row's text tells which character failed.
  for (const auto& c : cases) EXPECT_EQ(FoldedFileNameChar(c.c), c.folded) << c.what;
}

// Hands over the UTF-16 units with an explicit length instead of going through UTF-8, so half of a
// surrogate pair arrives unchanged and an empty text becomes a string of length 0.
host::String Units(const std::u16string& text) {
  return host::String(reinterpret_cast<const host::UInt16*>(text.data()), static_cast<host::Int32>(text.size()));
}

// Names Windows takes for one fold alike, a character beyond 16 bits whole; half of one stays.
TEST(PluginFileNameFold, NamesThatMeetIgnoringCaseFoldAlike) {
  // In these literals U+10400 takes two units, D801 DC00, and must become D801 DC28. A fold
  // working unit by unit would miss that, while D801 or DC00 alone has no partner and stays.
  const struct {
    std::u16string name;
    std::u16string folded;
  } cases[] = {
      {u"Stein\u0178.png", u"stein\u00FF.png"},
      {u"STEIN\u00C9-2.PNG", u"stein\u00E9-2.png"},
      {u"\u041F\u0410\u0421\u03A3.png", u"\u043F\u0430\u0441\u03C3.png"},
      {u"\U00010400\U00010401.png", u"\U00010428\U00010429.png"},
      {u"a\xD801.png", u"a\xD801.png"},
      {u"A\xDC00", u"a\xDC00"},
      {u"", u""},
  };
  // The host strings themselves are compared; the UTF-8 form only labels a failure.
  for (const auto& c : cases) EXPECT_EQ(FoldedFileName(Units(c.name)), Units(c.folded)) << Utf8(Units(c.name));
}

}  // namespace
}  // namespace plugintest
