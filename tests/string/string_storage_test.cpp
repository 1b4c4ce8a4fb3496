// Buffer, capacity and UTF-16 exchange rules of String.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "c4d_string.h"
#include "string_test_support.h"

using namespace scenedoc;
using stringtest::U;
using stringtest::Units;

namespace {

// Capacity is the length rounded up to a multiple of 16, so 17 units need 32; a string that never
// held anything has no buffer at all.
TEST(StringStorage, CapacityIsAMultipleOf16AndGrowsInSteps) {
  String s;
  EXPECT_EQ(s.GetCapacity(), 0);
  EXPECT_FALSE(s.Content());
  struct Step {
    Int32 length;
    Int32 capacity;
  };
  // Appending one unit at a time: the buffer grows only when full, by 16 units.
  const Step steps[] = {{1, 16}, {16, 16}, {17, 32}, {32, 32}, {33, 48}};
  Int32 at = 0;
  // One string grows through all the steps, so their lengths must ascend: a shorter one would skip
  // the loop and check the capacity left by the step before.
  for (const Step& st : steps) {
    while (s.GetLength() < st.length) s.InsertChar(s.GetLength(), static_cast<UInt16>('a' + at++ % 26));
    EXPECT_EQ(s.GetCapacity(), st.capacity) << "length " << st.length;
  }
  EXPECT_EQ(Units(s).substr(0, 3), u"abc");
}

TEST(StringStorage, ReserveAndSetFilled) {
  String s;
  EXPECT_TRUE(s.Reserve(1));
  EXPECT_EQ(s.GetCapacity(), 16);
  EXPECT_EQ(s.GetLength(), 0);
  EXPECT_FALSE(s.Content());  // a buffer alone is not content
  // 40 units round up to 48.
  EXPECT_TRUE(s.Reserve(40));
  EXPECT_EQ(s.GetCapacity(), 48);
  EXPECT_TRUE(s.Reserve(10));  // never shrinks
  EXPECT_EQ(s.GetCapacity(), 48);

  EXPECT_TRUE(s.SetFilled(3, 'x'));
  EXPECT_EQ(Units(s), u"xxx");
  EXPECT_EQ(s.GetCapacity(), 48);
  // One unit more than the 48 held, so the buffer grows to the next multiple, 64.
  EXPECT_TRUE(s.SetFilled(49, 'y'));
  EXPECT_EQ(s.GetCapacity(), 64);
  EXPECT_EQ(s.GetLength(), 49);
  // A negative count succeeds and leaves an empty string.
  EXPECT_TRUE(s.SetFilled(-5, 'z'));
  EXPECT_EQ(s.GetLength(), 0);

  // Sizes beyond the Int32 range are refused without touching memory.
  String big("keep");
  // Rounded up to a multiple of 16, this size would be 0x80000000, one past the largest Int32.
  EXPECT_FALSE(big.Reserve(0x7FFFFFFF));
  EXPECT_EQ(Units(big), u"keep");
  // Unlike a refused Reserve, a refused SetFilled drops the old text and its buffer.
  EXPECT_FALSE(big.SetFilled(0x7FFFFFFF, 'q'));
  EXPECT_EQ(big.GetLength(), 0);
  EXPECT_EQ(big.GetCapacity(), 0);
}

TEST(StringStorage, CompactReleasesOrTightens) {
  String s(100, 'a');
  EXPECT_EQ(s.GetCapacity(), 112);
  s.Delete(20, 80);
  EXPECT_EQ(s.GetCapacity(), 112);  // deletion keeps the buffer
  s.Compact();
  EXPECT_EQ(s.GetCapacity(), 32);
  EXPECT_EQ(Units(s), std::u16string(20, u'a'));
  // The count runs past the end and is cut there: of 20 units the first 5 stay.
  s.Delete(5, 100);
  s.Compact();  // 27 spare units: more than 16
  EXPECT_EQ(s.GetCapacity(), 16);
  s.Delete(0, 5);
  s.Compact();
  EXPECT_EQ(s.GetCapacity(), 0);
  EXPECT_FALSE(s.Content());
}

TEST(StringStorage, AssignmentKeepsCapacityAndCopiesAreIndependent) {
  String a(40, 'a');
  const String b("short");
  // Five units would fit in 16, but the target keeps the 48 it already had.
  a = b;
  EXPECT_EQ(Units(a), u"short");
  EXPECT_EQ(a.GetCapacity(), 48);
  a = a;  // self-assignment
  EXPECT_EQ(Units(a), u"short");

  String c(b);
  c.CharRefAt(0) = 'S';
  EXPECT_EQ(Units(b), u"short");
  EXPECT_EQ(Units(c), u"Short");

  String moved(std::move(c));
  EXPECT_EQ(Units(moved), u"Short");
  EXPECT_EQ(c.GetLength(), 0);  // NOLINT(bugprone-use-after-move): a moved-from string is empty
  EXPECT_EQ(c.GetCapacity(), 0);
}

TEST(StringStorage, SetUtf16AndUnitExports) {
  const UInt16 units[] = {'h', 0xE9, 'y', 0, 'z'};
  String s;
  // A length of -1 reads up to the first 0 unit, so 'z' is not taken.
  EXPECT_TRUE(s.SetUtf16(units, -1));
  EXPECT_EQ(Units(s), u"h\u00E9y");
  EXPECT_TRUE(s.SetUtf16(units, 5));
  EXPECT_EQ(s.GetLength(), 5);  // a counted copy keeps the 0 unit
  EXPECT_FALSE(s.SetUtf16(nullptr, 3));
  EXPECT_EQ(s.GetLength(), 5);  // null leaves it unchanged
  EXPECT_EQ(Units(String(units)), u"h\u00E9y");

  const String text("abc");
  UInt16 out[6];
  // The filler 0x7E shows which units a call left untouched.
  std::fill(out, out + 6, UInt16(0x7E));
  EXPECT_EQ(text.CopyUnits(out, 2), 2);
  EXPECT_EQ(out[1], 'b');
  EXPECT_EQ(out[2], 0x7E);  // no terminator
  EXPECT_EQ(text.CopyUnits(out, 10), 3);

  struct GetCase {
    Int32 size;
    std::u16string expected;  // up to and including the terminator
  };
  // The size counts the terminator: 4 holds all of "abc", 3 cuts it to "ab", and 1 leaves room for
  // the terminator alone.
  const GetCase gets[] = {{5, std::u16string(u"abc\0", 4)}, {4, std::u16string(u"abc\0", 4)},
                          {3, std::u16string(u"ab\0", 3)}, {1, std::u16string(1, u'\0')}};
  for (const GetCase& g : gets) {
    std::fill(out, out + 6, UInt16(0x7E));
    text.GetUtf16(out, g.size);
    EXPECT_EQ(std::u16string(out, out + g.expected.size()), g.expected) << g.size;
    for (Int32 i = g.size; i < 6; ++i) EXPECT_EQ(out[i], 0x7E) << "written beyond size " << g.size;
  }
  std::fill(out, out + 6, UInt16(0x7E));
  // With size 0 not even a terminator may be written.
  text.GetUtf16(out, 0);
  EXPECT_EQ(out[0], 0x7E);

  UInt16* copy = text.GetUtf16Copy();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::u16string(copy, copy + 4), std::u16string(u"abc\0", 4));
  // The caller owns the copy and releases it with free, not delete[].
  std::free(copy);
  // The temporary String is gone after this statement, so the copy must have memory of its own,
  // even for empty text.
  UInt16* empty = String().GetUtf16Copy();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty[0], 0);
  std::free(empty);
}

}  // namespace
