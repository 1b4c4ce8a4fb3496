// 8-bit text in the six encodings, both ways.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "c4d_memory.h"
#include "c4d_string.h"
#include "c4d_string_codepage.h"
#include "c4d_string_encoding.h"
#include "string_test_support.h"

using namespace scenedoc;
using stringtest::Bytes;
using stringtest::U;
using stringtest::Units;

namespace {

// The bytes are a std::string so that a row can hold zero bytes. Encodings 0 and 1 are the code
// page, 2 is 7-bit, 3 is escaped, 4 is UTF-8 and 5 is character references; other numbers read as
// the code page. A byte that cannot be decoded still leaves a unit: '_' in 7-bit and UTF-8, unit 1
// in the code page.
struct DecodeCase {
  const char* name;
  std::string bytes;
  Int32 encoding;
  std::u16string expected;
};

// The platform code page of this build is Windows-1252.
const DecodeCase kDecodeCases[] = {
    {"cp byte C4", "\xC4", 0, u"\u00C4"},
    {"cp euro", "\x80", 0, u"\u20AC"},
    {"cp byte without character", "\x81", 0, std::u16string(1, u'\x01')},
    {"cp byte FF is y with diaeresis", "Ha\xFF.ies", 0, u"Ha\u00FF.ies"},
    {"cp escape", "\\u00E9", 0, u"\u00E9"},
    {"cp escape lower-case hex", "\\u20acx", 1, u"\u20ACx"},
    {"cp escape needs four hex digits", "\\u00G9", 0, u"\\u00G9"},
    {"cp escape cut by the end", "\\u00E", 0, u"\\u00E"},
    {"cp escape of 0 gives underscore", "\\u0000", 0, u"_"},
    {"cp charref not read", "&#x20AC;", 0, u"&#x20AC;"},
    {"cp zero byte keeps the next byte", std::string("\0A", 2), 0, u"\x01" u"A"},
    {"unknown encoding reads as cp", "\xE9\\u0041", 77, u"\u00E9A"},
    {"7bit", "A\x7F\xC4~", 2, u"A__~"},
    {"7bit escape", "\\u00E9", 2, u"\u00E9"},
    {"7bit zero byte", std::string("a\0", 2), 2, u"a_"},
    {"escaped reads escapes", "x\\u20AC", 3, u"x\u20AC"},
    {"charref", "&#x20AC;!", 5, u"\u20AC!"},
    {"charref without semicolon", "&#x20AC", 5, u"&#x20AC"},
    {"charref upper X not taken", "&#X20AC;", 5, u"&#X20AC;"},
    {"charref encoding reads escapes", "\\u00E9", 5, u"\u00E9"},
    {"utf8 ascii", "abc", 4, u"abc"},
    {"utf8 two bytes", "\xC3\xA9", 4, u"\u00E9"},
    {"utf8 en dash", "a\xE2\x80\x93" "b", 4, u"a\u2013b"},
    {"utf8 euro", "\xE2\x82\xAC", 4, u"\u20AC"},
    {"utf8 four bytes give one underscore", "\xF0\x9F\x98\x80" "a", 4, u"_a"},
    {"utf8 lone continuation", "\xA9", 4, u"_"},
    {"utf8 lead at end", "a\xC3", 4, u"a_"},
    {"utf8 three-byte lead cut", "\xE2\x82", 4, u"__"},
    {"utf8 four-byte lead cut", "\xF0\x9F\x98", 4, u"___"},
    {"utf8 overlong zero", "\xC0\x80", 4, u"_"},
    {"utf8 seven-byte form", "\xFE\x80\x80\x80\x80\x80\x80" "z", 4, u"_z"},
    {"utf8 keeps escapes as text", "\\u00E9", 4, u"\\u00E9"},
    {"utf8 zero byte", std::string("a\0b", 3), 4, u"a_b"},
};

TEST(StringDecode, CasesPerEncoding) {
  for (const DecodeCase& c : kDecodeCases) {
    String s;
    // The length is passed explicitly, so zero bytes inside a row are decoded and do not end the
    // text. A UTF-8 sequence cut by the end gives one underscore a byte, F0 9F 98 giving three,
    // while the complete four-byte form gives a single one.
    const Int32 n = s.SetCString(c.bytes.data(), static_cast<Int32>(c.bytes.size()), c.encoding);
    EXPECT_EQ(Units(s), c.expected) << c.name;
    EXPECT_EQ(n, static_cast<Int32>(c.expected.size())) << c.name;
  }
}

TEST(StringDecode, NeverReadsPastTheGivenLength) {
  // The bytes after the given length would complete the sequence or escape; they must not count.
  struct Case {
    std::string buffer;
    Int32 given;
    Int32 encoding;
    std::u16string expected;
  };
  // Each row stops inside something that the next byte would complete: with 5 of the 6 bytes of an
  // escape, the text has to stay as the plain characters.
  const Case cases[] = {
      {"\xC3\xA9", 1, 4, u"_"},
      {"\xE2\x80\x93", 2, 4, u"__"},
      {"\xF0\x9F\x98\x80", 3, 4, u"___"},
      {"\\u00E9", 5, 0, u"\\u00E"},
      {"&#x20AC;", 7, 5, u"&#x20AC"},
      {"\x81\x40", 1, 0, std::u16string(1, u'\x01')},
  };
  for (const Case& c : cases) {
    // Heap copy of exactly the given bytes, so a read beyond them is caught by the sanitizer too.
    std::unique_ptr<char[]> exact(new char[static_cast<size_t>(c.given)]);
    // No terminator is copied, so the length is all that tells the decoder where to stop.
    std::copy(c.buffer.begin(), c.buffer.begin() + c.given, exact.get());
    String s;
    s.SetCString(exact.get(), c.given, c.encoding);
    EXPECT_EQ(Units(s), c.expected) << c.buffer;
    // In the full buffer the following bytes can be read, so going too far shows up here as a
    // wrong text and not as a memory error.
    s.SetCString(c.buffer.data(), c.given, c.encoding);
    EXPECT_EQ(Units(s), c.expected) << c.buffer;
  }
}

TEST(StringDecode, NullTextZeroLengthAndTerminator) {
  String s("keep");
  // Null text and length 0 both empty the string; the older "keep" must not survive either call.
  EXPECT_EQ(s.SetCString(nullptr, 5, 0), 0);
  EXPECT_EQ(s.GetLength(), 0);
  s = String("keep");
  EXPECT_EQ(s.SetCString("abc", 0, 0), 0);
  EXPECT_FALSE(s.Content());
  EXPECT_EQ(s.SetCString("ab\0cd", -1, 0), 2);  // -1: up to the terminator
  EXPECT_EQ(Units(String("h\xC3\xA9", STRING_ENCODING_UTF8)), u"h\u00E9");
}

// The expected bytes are a std::string because the 7-bit form of unit 0 is a real zero byte, which
// a C string could not hold.
struct EncodeCase {
  const char* name;
  std::u16string units;
  Int32 encoding;
  std::string expected;
};

// A unit the encoding cannot express becomes '_'. Unit 0 does too in encodings 0, 1, 3 and 5,
// where a zero byte would end the C string early. Surrogates are not paired up: D83D alone becomes
// the three bytes ED A0 BD.
const EncodeCase kEncodeCases[] = {
    {"cp euro", u"\u20AC", 0, "\x80"},
    {"cp latin-1", u"\u00C4\u00E9", 0, "\xC4\xE9"},
    {"cp unmappable", u"\u0100", 0, "_"},
    {"cp y-diaeresis is byte FF", u"a\u00FF", 0, "a\xFF"},
    {"cp y-diaeresis one byte a unit", u"\u00FF", 1, "\xFF"},
    {"cp zero unit", std::u16string(1, u'\0'), 0, "_"},
    {"single euro", u"\u20AC", 1, "\x80"},
    {"single unmappable", u"a\u0100", 1, "a_"},
    {"single zero unit", std::u16string(1, u'\0'), 1, "_"},
    {"unknown writes as single", u"\u20AC\u0100", 99, "\x80_"},
    {"7bit", u"a\u007F\u0080\u20AC", 2, "a\x7F__"},
    {"7bit zero unit is byte 0", std::u16string(1, u'\0'), 2, std::string(1, '\0')},
    {"escaped", u"a\u00E9", 3, "a\\u00E9"},
    {"escaped four digits upper case", u"\uFFFF\u0080", 3, "\\uFFFF\\u0080"},
    {"escaped zero unit", std::u16string(1, u'\0'), 3, "_"},
    {"charref", u"\u20AC", 5, "&#x20AC;"},
    {"charref zero unit", std::u16string(1, u'\0'), 5, "_"},
    {"utf8 one byte", u"\u007F", 4, "\x7F"},
    {"utf8 two bytes", u"\u00E9\u07FF", 4, "\xC3\xA9\xDF\xBF"},
    {"utf8 three bytes", u"\u0800\u20AC", 4, "\xE0\xA0\x80\xE2\x82\xAC"},
    {"utf8 surrogates one by one", u"\xD83D", 4, "\xED\xA0\xBD"},
};

TEST(StringEncode, CasesPerEncoding) {
  for (const EncodeCase& c : kEncodeCases) {
    const String s = U(c.units);
    EXPECT_EQ(Bytes(s, c.encoding), c.expected) << c.name;
    // GetCStringLen has to agree with the bytes really written, and it leaves out the terminator,
    // so a buffer needs one byte more than it returns.
    EXPECT_EQ(s.GetCStringLen(c.encoding), static_cast<Int32>(c.expected.size())) << c.name;
  }
}

TEST(StringEncode, LengthPerEncoding) {
  const String s = U(u"a\u00E9\u20AC");
  // The sums by encoding: one byte a unit for 0 to 2, then 1 + 6 + 6 = 13 for escapes, 1 + 2 + 3 =
  // 6 for UTF-8 and 1 + 8 + 8 = 17 for character references.
  const Int32 expected[] = {3, 3, 3, 13, 6, 17};
  for (Int32 enc = 0; enc <= 5; ++enc) EXPECT_EQ(s.GetCStringLen(enc), expected[enc]) << enc;
}

TEST(StringEncode, StopsAtTheBufferSize) {
  struct Case {
    std::u16string units;
    Int32 encoding;
    Int32 size;
    std::string expected;
  };
  // The size counts the terminator, so size 3 has room for two bytes. An escape or character
  // reference that does not fit is replaced by '_'. In UTF-8 the unit is skipped and encoding goes
  // on: with size 3 the three-byte euro sign is dropped, and "ab" after it still fits.
  const Case cases[] = {
      {u"ABC", 0, 3, "AB"},
      {u"ABC", 0, 1, ""},
      {u"\u00E9", 3, 6, "_"},         // escape of 6 does not fit in 5: one '_'
      {u"a\u00E9b", 3, 8, "a\\u00E9"},
      {u"\u20AC", 5, 8, "_"},
      {u"\u00E9a", 4, 2, "a"},        // a sequence that does not fit is left out
      {u"\u20ACab", 4, 3, "ab"},
  };
  for (const Case& c : cases) {
    // The buffer is longer than any size in the table and filled with a byte that no expected text
    // contains, so each byte from the size onward can be checked for a stray write.
    std::string buffer(32, '\x7E');
    const Int32 n = U(c.units).GetCString(&buffer[0], c.size, c.encoding);
    EXPECT_EQ(n, static_cast<Int32>(c.expected.size()));
    EXPECT_EQ(buffer.substr(0, static_cast<size_t>(n)), c.expected);
    EXPECT_EQ(buffer[static_cast<size_t>(n)], '\0');
    for (size_t i = static_cast<size_t>(c.size); i < buffer.size(); ++i)
      ASSERT_EQ(buffer[i], '\x7E') << "byte " << i << " written beyond the size";
  }
  char untouched = 'x';
  // With size 0 there is no room even for the terminator, so the buffer must stay as it is.
  EXPECT_EQ(String("abc").GetCString(&untouched, 0, 0), 0);
  EXPECT_EQ(untouched, 'x');
  EXPECT_EQ(String("abc").GetCString(nullptr, 10, 0), 0);
}

TEST(StringEncode, CStringCopy) {
  EXPECT_EQ(String().GetCStringCopy(0), nullptr);
  String s;
  // Filling with zero units is another way to an empty string, and it must also give null and not
  // an allocated "".
  s.SetFilled(0, 'a');
  EXPECT_EQ(s.GetCStringCopy(4), nullptr);

  Char* copy = U(u"x\u00E9").GetCStringCopy(STRING_ENCODING_UTF8);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::string(copy), "x\xC3\xA9");
  // The caller owns the copy and frees it with MemFree, which also sets the pointer to null.
  MemFree(copy);
  EXPECT_EQ(copy, nullptr);
}

TEST(StringEncode, RoundTripsOfEveryUnit) {
  // Every unit but 0 survives the escaped encodings and UTF-8. The text is built so that no
  // backslash is followed by 'u', which would read back as an escape.
  std::u16string all;
  // Counting upward puts ']' after the backslash and an apostrophe after '&', so neither an escape
  // nor a character reference can arise by chance. Lone surrogates are among the units and have to
  // come back as they were.
  for (UInt32 u = 1; u <= 0xFFFF; ++u) all.push_back(static_cast<char16_t>(u));
  const String s = U(all);
  // The other encodings are left out because they write '_' for units they have no byte for, which
  // cannot be turned back.
  for (Int32 enc : {3, 4, 5}) {
    const std::string bytes = Bytes(s, enc);
    String back;
    back.SetCString(bytes.data(), static_cast<Int32>(bytes.size()), enc);
    EXPECT_TRUE(back == s) << "encoding " << enc;
  }
}

TEST(StringEncode, CodePageRoundTripOfEveryCharacterByte) {
  for (Int32 enc : {0, 1}) {
    for (Int32 b = 1; b < 256; ++b) {
      // A byte without a character decodes to unit 1, which would be written back as byte 1, so it
      // cannot make the round trip.
      if (kCodePageWindows1252[b] == 0) continue;
      const char byte = static_cast<char>(b);
      String s;
      s.SetCString(&byte, 1, enc);
      ASSERT_EQ(s.GetLength(), 1);
      EXPECT_EQ(Bytes(s, enc), std::string(1, byte)) << "byte " << b << " encoding " << enc;
    }
  }
}

// --- The tables themselves, both code pages ---

class CodePageTablesTest : public ::testing::Test {
 protected:
  // Takes the tables as a parameter, so a test can use a page other than the platform's, or none.
  // A byte gives at most one unit, so the output needs no more slots than there are bytes; the
  // extra one keeps the vector from being empty.
  std::u16string Decode(const CodePageTables* t, const std::string& bytes, Int32 enc) {
    std::vector<UInt16> out(bytes.size() + 1);
    const Int32 n = DecodeText(t, bytes.data(), static_cast<Int32>(bytes.size()), enc, out.data());
    return std::u16string(out.begin(), out.begin() + n);
  }
  // The longest form of a unit is a character reference such as "&#x20AC;" with 8 bytes, hence
  // eight bytes a unit and one more for the terminator.
  std::string Encode(const CodePageTables* t, const std::u16string& units, Int32 enc) {
    std::string out(units.size() * 8 + 1, '\0');
    const Int32 n = EncodeText(t, reinterpret_cast<const UInt16*>(units.data()),
                               static_cast<Int32>(units.size()), &out[0],
                               static_cast<Int32>(out.size()), enc);
    return out.substr(0, static_cast<size_t>(n));
  }
};

TEST_F(CodePageTablesTest, GoldenPoints) {
  struct Golden {
    // A pointer to the whole array keeps its 256 entries in the type, so a table of another size
    // would not compile.
    const UInt16 (*page)[256];
    UChar byte;
    UInt16 unit;
  };
  const Golden golden[] = {
      {&kCodePageWindows1252, 0x80, 0x20AC}, {&kCodePageWindows1252, 0x8E, 0x017D},
      {&kCodePageWindows1252, 0x96, 0x2013}, {&kCodePageWindows1252, 0x9F, 0x0178},
      {&kCodePageWindows1252, 0xA0, 0x00A0}, {&kCodePageWindows1252, 0xE9, 0x00E9},
      {&kCodePageMacRoman, 0x80, 0x00C4},    {&kCodePageMacRoman, 0x8E, 0x00E9},
      {&kCodePageMacRoman, 0xA5, 0x2022},    {&kCodePageMacRoman, 0xAD, 0x2260},
      {&kCodePageMacRoman, 0xDB, 0x20AC},    {&kCodePageMacRoman, 0xDE, 0xFB01},
      {&kCodePageMacRoman, 0xF0, 0xF8FF},    {&kCodePageMacRoman, 0xFE, 0x02DB},
      {&kCodePageWindows1252, 0xFF, 0x00FF}, {&kCodePageMacRoman, 0xFF, 0x02C7},
  };
  for (const Golden& g : golden) EXPECT_EQ((*g.page)[g.byte], g.unit) << int(g.byte);
  // A table entry of 0 marks a byte that has no character in the page.
  for (UChar hole : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) EXPECT_EQ(kCodePageWindows1252[hole], 0);
  for (Int32 b = 0; b < 128; ++b) {
    EXPECT_EQ(kCodePageWindows1252[b], b);
    EXPECT_EQ(kCodePageMacRoman[b], b);
  }
}

TEST_F(CodePageTablesTest, BothPagesAreOneToOneThroughTheTables) {
  auto tables = std::make_unique<CodePageTables>();
  for (const UInt16(*page)[256] : {&kCodePageWindows1252, &kCodePageMacRoman}) {
    // The second page is built into the object that still holds the first, so building has to
    // overwrite what was there.
    BuildCodePageTables(*tables, *page);
    for (Int32 b = 1; b < 256; ++b) {
      const UInt16 c = (*page)[b];
      if (c == 0) continue;
      EXPECT_EQ(tables->toUnicode[b], c);
      // The reverse table keeps one byte for a unit. If two bytes shared a unit, the check would
      // fail for one of them.
      EXPECT_EQ(tables->fromUnicode[c], b) << "two bytes claim unit " << c;
    }
    // Byte 255 is the page's last character, both ways; unit 0 maps to no byte.
    const std::u16string last(1, static_cast<char16_t>((*page)[255]));
    EXPECT_EQ(Decode(tables.get(), "a\xFF", 0), u"a" + last);
    EXPECT_EQ(Encode(tables.get(), u"a" + last, 0), "a\xFF");
    EXPECT_EQ(Encode(tables.get(), u"a" + last, 1), "a\xFF");
    // 0 in fromUnicode stands for "no byte", which is why unit 0 is encoded as '_' and not as a
    // zero byte.
    EXPECT_EQ(tables->fromUnicode[0], 0);
  }
}

TEST_F(CodePageTablesTest, MacRomanConversions) {
  auto mac = std::make_unique<CodePageTables>();
  BuildCodePageTables(*mac, kCodePageMacRoman);
  EXPECT_EQ(Decode(mac.get(), "\x80\x8E\xDB", 0), u"\u00C4\u00E9\u20AC");
  EXPECT_EQ(Encode(mac.get(), u"\u00C4\u2260\u20AC", 0), "\x80\xAD\xDB");
  // Byte E9 is a capital E with grave here but a small e with acute in Windows-1252, so a mix-up
  // of the pages would show.
  EXPECT_EQ(Encode(mac.get(), u"\u00A4\u00C8", 1), "_\xE9");  // no currency sign in this page
  EXPECT_EQ(Encode(mac.get(), std::u16string(1, u'\0'), 0), "_");
  // The caron is the last byte; y with diaeresis has a byte of its own.
  EXPECT_EQ(Decode(mac.get(), "\xFF\xD8", 0), u"\u02C7\u00FF");
  EXPECT_EQ(Encode(mac.get(), u"\u02C7\u00FF", 0), "\xFF\xD8");
}

// Without tables the decoder still reads escapes and UTF-8, and only the code page falls back to
// 7-bit. The encoder falls back for the other encodings as well, so even UTF-8 and escaped output
// turn a non-ASCII unit into '_'.
TEST_F(CodePageTablesTest, BeforeTheTablesAreBuiltEverythingIs7Bit) {
  EXPECT_EQ(Decode(nullptr, "\xC4" "A", 0), u"_A");
  EXPECT_EQ(Decode(nullptr, "\\u00E9", 1), u"\u00E9");
  EXPECT_EQ(Decode(nullptr, "\xC3\xA9", 4), u"\u00E9");  // UTF-8 never uses the tables
  EXPECT_EQ(Encode(nullptr, u"a\u00E9", 4), "a_");
  EXPECT_EQ(Encode(nullptr, u"a\u00E9", 3), "a_");
  const UInt16 units[] = {0x20AC, 0x41};
  // The length follows the same fallback: one byte for each unit, not the 8 + 1 that character
  // references would take.
  EXPECT_EQ(EncodedLength(nullptr, units, 2, 5), 2);
}

}  // namespace
