// Ordinal and case-folded comparison, similarity and search.
#include <gtest/gtest.h>

#include <string>

#include "c4d_string.h"
#include "string_test_support.h"

using namespace scenedoc;
using stringtest::U;

namespace {

// Compare gives the difference of the first two units that differ. When one text is the start of
// the other, it gives the next unit of the longer one, negative if that is the argument: "ab"
// against "abc" yields -99, the code of 'c'. A next unit of 0 would make that 0, so plus or minus
// 1 stands in for it.
TEST(StringCompare, OrdinalDifferencesAndPrefixRule) {
  struct Case {
    std::u16string a, b;
    Int32 expected;
  };
  const Case cases[] = {
      {u"abc", u"abc", 0},   {u"abc", u"abd", -1},  {u"ab", u"abc", -99},
      {u"abc", u"ab", 99},   {u"", u"", 0},         {u"", u"b", -98},
      {u"b", u"", 98},       {u"B", u"a", -31},     {u"\u00E9", u"e", 0xE9 - 'e'},
      // A longer string whose next unit is 0 is still not equal.
      {std::u16string(u"ab\0", 3), u"ab", 1}, {u"ab", std::u16string(u"ab\0", 3), -1},
  };
  for (const Case& c : cases) {
    const String a = U(c.a), b = U(c.b);
    EXPECT_EQ(a.Compare(b), c.expected);
    // The operators must agree with the sign of Compare for each pair, so a text ending in a zero
    // unit may not pass as equal to the one without it.
    EXPECT_EQ(a == b, c.expected == 0);
    EXPECT_EQ(a != b, c.expected != 0);
    EXPECT_EQ(a < b, c.expected < 0);
    EXPECT_EQ(a >= b, c.expected >= 0);
    EXPECT_EQ(a > b, c.expected > 0);
    EXPECT_EQ(a <= b, c.expected <= 0);
  }
}

TEST(StringCompare, NoCaseAndPart) {
  struct Case {
    std::u16string a, b;
    Int32 expected;
  };
  // Both sides are folded to upper case before subtracting, the left-over unit too: "ab" against
  // "ABc" gives minus 'C', not minus 'c'.
  const Case nocase[] = {
      {u"Hello", u"hELLO", 0}, {u"\u00E4b", u"\u00C4B", 0},
      {u"ab", u"ABc", -'C'},   {u"\u00E9", u"\u00C9", 0xE9 - 0xC9},  // é is not folded
  };
  for (const Case& c : nocase) EXPECT_EQ(U(c.a).CompareNoCase(U(c.b)), c.expected);

  const String text("xxabcdef");
  // The arguments are the other text, the count and the start in this text. Start 2 with count 3
  // takes "abc" from "xxabcdef", and the other text is cut to three units as well, so its 'Z' does
  // not count.
  EXPECT_EQ(text.ComparePart(String("abcZ"), 3, 2), 0);
  EXPECT_EQ(text.ComparePart(String("abd"), 3, 2), 'c' - 'd');
  EXPECT_EQ(text.ComparePart(String("ef"), 5, 6), 0);       // both cut to two units
  EXPECT_EQ(text.ComparePart(String("efg"), 5, 6), -'g');   // the other is longer
  EXPECT_EQ(text.ComparePart(String("x"), 1, 100), -'x');   // start beyond the end: nothing left
}

// A position that matches after folding scores 100. If the units are identical it also earns 10 at
// index 0, 9 at index 1 and so on, but at least 1. "Hello" and "help" match at three places, with
// 'H' and 'h' only folded: 300 + 9 + 8 = 317. Identical texts get the fixed 100000, and an empty
// text scores 0.
TEST(StringCompare, MatchScore) {
  struct Case {
    const char* a;
    const char* b;
    Int32 expected;
  };
  const Case cases[] = {
      {"Hello", "help", 317},  // 3 folded matches, bonuses 9 and 8 for the identical e and l
      {"same", "same", 100000},
      {"abc", "xyz", 0},
      {"ABC", "abc", 300},
      {"abcdefghijklmn", "abcdefghijklmX", 1300 + 10 + 9 + 8 + 7 + 6 + 5 + 4 + 3 + 2 + 1 + 1 + 1 + 1},
      {"", "abc", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(String(c.a).MatchScore(String(c.b)), c.expected) << c.a;
}

// One row type serves the searches in both directions. A row that finds nothing expects position
// -1.
struct FindCase {
  const char* name;
  const char* text;
  const char* pattern;
  Int32 start;
  Bool found;
  Int32 position;
};

TEST(StringSearch, FindFirstAndLast) {
  const FindCase first[] = {
      {"plain", "abcabc", "bc", 0, true, 1},
      {"from start", "abcabc", "bc", 2, true, 4},
      {"pattern at the very end", "abcabc", "abc", 3, true, 3},
      {"does not fit after start", "abcabc", "abc", 4, false, -1},
      {"empty pattern", "abc", "", 0, false, -1},
      {"start at length", "abc", "c", 3, false, -1},
      {"negative start", "abc", "a", -1, false, -1},
      {"absent", "abc", "x", 0, false, -1},
  };
  for (const FindCase& c : first) {
    // 77 is a position no row expects, so a search that fails without writing -1 is noticed.
    Int32 pos = 77;
    EXPECT_EQ(String(c.text).FindFirst(String(c.pattern), &pos, c.start), c.found) << c.name;
    EXPECT_EQ(pos, c.position) << c.name;
  }
  // Here start is the highest index at which a match may begin: in "abcabc", start 3 rules out the
  // "bc" at 4 and leaves the one at 1. Only -1 means the end of the text; -2, or a start equal to
  // the length, finds nothing.
  const FindCase last[] = {
      {"default start", "abcabc", "bc", -1, true, 4},
      {"before start", "abcabc", "bc", 3, true, 1},
      {"start past the last fit", "abcabc", "abc", 5, true, 3},
      {"longer than text", "ab", "abc", -1, false, -1},
      {"start outside", "abc", "a", 3, false, -1},
      {"other negative start", "abc", "a", -2, false, -1},
      {"empty pattern", "abc", "", -1, false, -1},
  };
  for (const FindCase& c : last) {
    Int32 pos = 77;
    EXPECT_EQ(String(c.text).FindLast(String(c.pattern), &pos, c.start), c.found) << c.name;
    EXPECT_EQ(pos, c.position) << c.name;
  }
  EXPECT_TRUE(String("abc").FindFirst(String("c"), nullptr, 0));  // null position allowed
}

TEST(StringSearch, FindChar) {
  const String s("a/b/c");
  Int32 pos = 77;
  EXPECT_TRUE(s.FindFirstChar('/', &pos, 0));
  EXPECT_EQ(pos, 1);
  EXPECT_TRUE(s.FindFirstChar('/', &pos, 2));
  EXPECT_EQ(pos, 3);
  // Start 5 equals the length and is outside the text, so the search fails and must replace the 3
  // left from the call before with -1.
  EXPECT_FALSE(s.FindFirstChar('/', &pos, 5));
  EXPECT_EQ(pos, -1);
  EXPECT_TRUE(s.FindLastChar('/', &pos, -1));
  EXPECT_EQ(pos, 3);
  EXPECT_TRUE(s.FindLastChar('/', &pos, 2));
  EXPECT_EQ(pos, 1);
  EXPECT_FALSE(s.FindLastChar('/', &pos, 5));
  EXPECT_EQ(pos, -1);
  EXPECT_FALSE(String().FindLastChar('a', &pos, -1));
  EXPECT_FALSE(String().FindFirstChar('a', nullptr, 0));
}

// The units of the text are folded and the patterns are given in upper case already. The byte FC
// in the text therefore matches DC in the pattern, while DF has no other case and matches only
// itself.
TEST(StringSearch, UpperPatternMatchesEitherCase) {
  const FindCase first[] = {
      {"lower text", "my file.txt", "FILE", 0, true, 3},
      {"mixed text", "a FiLe", "FILE", 0, true, 2},
      {"umlaut", "gr\xFC\xDF", "\xDC\xDF", 0, true, 2},
      {"start skips first", "file FILE", "FILE", 1, true, 5},
      {"no match", "fil", "FILE", 0, false, -1},
  };
  for (const FindCase& c : first) {
    Int32 pos = 77;
    EXPECT_EQ(String(c.text).FindFirstUpper(String(c.pattern), &pos, c.start), c.found) << c.name;
    EXPECT_EQ(pos, c.position) << c.name;
  }
  Int32 pos = 77;
  EXPECT_TRUE(String("file.FILE.txt").FindLastUpper(String("FILE"), &pos, -1));
  EXPECT_EQ(pos, 5);
  // The match at 5 begins after start 4, so the earlier one at 0 is the result.
  EXPECT_TRUE(String("file.FILE.txt").FindLastUpper(String("FILE"), &pos, 4));
  EXPECT_EQ(pos, 0);
  EXPECT_FALSE(String("abc").FindLastUpper(String(""), &pos, -1));
  EXPECT_EQ(pos, -1);
}

}  // namespace
