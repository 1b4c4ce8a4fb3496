// Joining, insertion, deletion, substrings, case change and unit references.
#include <gtest/gtest.h>

#include <string>

#include "c4d_string.h"
#include "string_test_support.h"

using namespace scenedoc;
using stringtest::U;
using stringtest::Units;

namespace {

TEST(StringEdit, JoinAndAppend) {
  const String a("ab"), b("cd");
  EXPECT_EQ(Units(a + b), u"abcd");
  EXPECT_EQ(Units(String() + b), u"cd");
  EXPECT_FALSE((String() + String()).Content());
  String s("x");
  s += a;
  s += String();
  EXPECT_EQ(Units(s), u"xab");
  // Source and target are the same object here, so its length and units must be taken as they were
  // before the append, or the copy would run on into its own output.
  s += s;  // appending itself
  EXPECT_EQ(Units(s), u"xabxab");
}

// The range runs from the unit at from up to, but not including, to; a to of -1 means the end of
// the other text. So from 1 to 2 of "XYZ" inserts just "Y". Range ends outside the other text are
// cut to it, whereas a position below 0 or above the length leaves the string unchanged.
TEST(StringEdit, InsertRanges) {
  struct Case {
    const char* name;
    Int32 position, from, to;
    std::u16string expected;
  };
  const Case cases[] = {
      {"whole at front", 0, 0, -1, u"XYZabc"},
      {"middle part", 1, 1, 2, u"aYbc"},
      {"at the end", 3, 0, -1, u"abcXYZ"},
      {"negative from", 0, -5, 1, u"Xabc"},
      {"to beyond other", 0, 2, 99, u"Zabc"},
      {"from not below to", 0, 2, 2, u"abc"},
      {"position beyond length", 4, 0, -1, u"abc"},
      {"negative position", -1, 0, -1, u"abc"},
  };
  for (const Case& c : cases) {
    String s("abc");
    s.Insert(c.position, String("XYZ"), c.from, c.to);
    EXPECT_EQ(Units(s), c.expected) << c.name;
  }
  String s("abc");
  s.Insert(1, String());
  EXPECT_EQ(Units(s), u"abc");
  // The range 0 to 2 lies on both sides of the insertion point 1. Moving the tail before the
  // source is saved would spoil it; the right result is "a" + "ab" + "bc".
  s.Insert(1, s, 0, 2);  // from itself
  EXPECT_EQ(Units(s), u"aabbc");
}

TEST(StringEdit, InsertCharAndDelete) {
  String s("ac");
  s.InsertChar(1, 'b');
  // A position equal to the length appends. The next two calls lie outside 0 to the length and
  // change nothing.
  s.InsertChar(3, 'd');
  s.InsertChar(5, 'x');   // beyond the length
  s.InsertChar(-1, 'x');
  EXPECT_EQ(Units(s), u"abcd");

  struct Case {
    Int32 position, count;
    std::u16string expected;
  };
  // A count beyond the end is cut to what is left, so 100 units from index 2 removes "cd". A count
  // of 0 or less, or a position outside the text, removes nothing.
  const Case deletes[] = {
      {1, 2, u"ad"}, {2, 100, u"ab"}, {0, 4, u""}, {4, 1, u"abcd"},
      {-1, 2, u"abcd"}, {1, 0, u"abcd"}, {1, -3, u"abcd"},
  };
  for (const Case& c : deletes) {
    String t("abcd");
    t.Delete(c.position, c.count);
    EXPECT_EQ(Units(t), c.expected) << c.position << "," << c.count;
  }
  String empty;
  empty.Delete(0, 1);
  EXPECT_EQ(empty.GetLength(), 0);
}

TEST(StringEdit, SubStr) {
  struct Case {
    Int32 start, count;
    std::u16string expected;
  };
  // A start outside the text or a count below 1 gives an empty string, and a count that is too
  // large is cut: start 2 with count 10 gives "cde".
  const Case cases[] = {
      {0, 2, u"ab"}, {2, 10, u"cde"}, {5, 1, u""}, {6, 1, u""},
      {-1, 2, u""},  {1, 0, u""},     {1, -1, u""},
  };
  const String s("abcde");
  for (const Case& c : cases) EXPECT_EQ(Units(s.SubStr(c.start, c.count)), c.expected) << c.start;
}

TEST(StringEdit, CaseChange) {
  const String mixed = U(u"aZ\u00E4\u00F6\u00FC\u00C4\u00E9\u00DF1");
  EXPECT_EQ(Units(mixed.ToUpper()), u"AZ\u00C4\u00D6\u00DC\u00C4\u00E9\u00DF1");
  EXPECT_EQ(Units(mixed.ToLower()), u"az\u00E4\u00F6\u00FC\u00E4\u00E9\u00DF1");
  EXPECT_EQ(Units(mixed), u"aZ\u00E4\u00F6\u00FC\u00C4\u00E9\u00DF1");  // copies, not in place
  // The mapping is exactly these letters: everything else is its own image.
  for (UInt32 u = 0; u <= 0xFFFF; ++u) {
    // The loop counts in 32 bits because a 16-bit counter would wrap from 0xFFFF to 0 and never
    // end.
    const UInt16 c = static_cast<UInt16>(u);
    const Bool lower = (c >= 'a' && c <= 'z') || c == 0xE4 || c == 0xF6 || c == 0xFC;
    const Bool upper = (c >= 'A' && c <= 'Z') || c == 0xC4 || c == 0xD6 || c == 0xDC;
    ASSERT_EQ(ToUpperChar(c), lower ? c - 32 : c) << u;
    ASSERT_EQ(ToLowerChar(c), upper ? c + 32 : c) << u;
  }
}

TEST(StringEdit, CharRefs) {
  String s("abc");
  EXPECT_EQ(s.CharRefAt(1).GetChar(), 'b');
  EXPECT_EQ(s.CharRefAt(3).GetIndex(), -1);
  EXPECT_EQ(s.CharRefAt(-1).GetChar(), 0);
  s.CharRefAt(0) = 'X';
  s.CharRefAt(3) = 'Y';  // outside: nothing stored
  // Assigning one reference to another copies the unit it refers to; it does not point the
  // reference elsewhere.
  s.CharRefAt(2) = s.ConstCharRefAt(0);
  EXPECT_EQ(Units(s), u"XbX");

  // A reference outlives a shrink of its string without reaching past the length.
  StringCharRef ref = s.CharRefAt(2);
  // One unit is left while ref still holds index 2, so the index has to be checked against the
  // length at each read and write, not just when the reference is made.
  s.Delete(1, 2);
  EXPECT_EQ(ref.GetChar(), 0);
  ref = 'Q';
  EXPECT_EQ(Units(s), u"X");
}

}  // namespace
