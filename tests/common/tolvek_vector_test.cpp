/*
 * Pins down the growable array and the string helpers built on it. The array tests follow
 * capacity, the cell table and ownership of the elements; the string tests split text into such
 * arrays and compare the parts with plain vectors. Parts does that conversion for strings, so a
 * failed comparison prints readable text. The helpers that take a string pointer are also tried
 * with null, which counts as empty.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "c4d_string.h"
#include "tolvek_StringUtil.h"
#include "tolvek_Vector.h"

using scenedoc::String;

namespace {

TEST(TolvekVector, CapacityStartsAtTwoAndDoubles) {
  tolvek_Vector<std::int32_t> v;
  EXPECT_EQ(v.GetItems(), nullptr);
  // Capacity doubles when an append finds the array full: the 3rd append takes 2 to 4, the 5th 4
  // to 8 and the 9th 8 to 16.
  const std::uint32_t expected[] = {2, 2, 4, 4, 8, 8, 8, 8, 16};
  for (std::int32_t i = 0; i < 9; ++i) {
    ASSERT_TRUE(v.Append(i * 3));
    EXPECT_EQ(v.GetCapacity(), expected[i]) << "after append " << i + 1;
    EXPECT_EQ(v.GetCount(), static_cast<std::uint32_t>(i + 1));
  }
  for (std::int32_t i = 0; i < 9; ++i) EXPECT_EQ(v[i], i * 3);
  // Cells beyond count are empty.
  for (std::uint32_t i = v.GetCount(); i < v.GetCapacity(); ++i) EXPECT_EQ(v.GetItems()[i], nullptr);

  v.Free();
  EXPECT_EQ(v.GetCount(), 0u);
  EXPECT_EQ(v.GetCapacity(), 0u);
  EXPECT_EQ(v.GetItems(), nullptr);
  v.Append(7);
  EXPECT_EQ(v.GetCapacity(), 2u);
}

TEST(TolvekVector, HoldsOwnCopies) {
  tolvek_Vector<String> v;
  String s("first");
  v.Append(s);
  s = String("changed");
  EXPECT_EQ(v[0], String("first"));
  tolvek_Vector<String> copy(v);
  copy[0] = String("other");
  EXPECT_EQ(v[0], String("first"));
}

std::vector<std::string> Parts(const tolvek_Vector<String>& parts) {
  std::vector<std::string> out;
  for (std::uint32_t i = 0; i < parts.GetCount(); ++i) {
    // The returned buffer belongs to the caller and is released with MemFree, after push_back has
    // copied it. A null result becomes an empty part, so the number of parts is kept.
    char* text = parts[i].GetCStringCopy(scenedoc::STRING_ENCODING_UTF8);
    out.push_back(text ? text : "");
    if (text) scenedoc::MemFree(text);
  }
  return out;
}

TEST(TolvekStringUtil, SplitKeepsEmptyParts) {
  struct Case {
    const char* text;
    std::vector<std::string> parts;
  };
  // A text with n separators gives n + 1 parts, so the empty text still gives one.
  const Case cases[] = {
      {"", {""}},
      {"12,", {"12", ""}},
      {"A,B,,C", {"A", "B", "", "C"}},
      {",", {"", ""}},
      {"plain", {"plain"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Parts(SplitString(String(c.text), String(","))), c.parts) << c.text;
  // An empty separator splits nothing: the whole text comes back as one part.
  EXPECT_EQ(Parts(SplitString(String("a,b"), String())), (std::vector<std::string>{"a,b"}));
}

TEST(TolvekStringUtil, SplitToIntsReadsLikeAtol) {
  struct Case {
    const char* text;
    std::vector<std::int32_t> numbers;
  };
  // Each part is read on its own: leading blanks and a sign are accepted, reading stops at the
  // first non-digit, and a part without digits gives 0. So " -3_+4z" yields -3 and 4, and "_"
  // yields two zeros.
  const Case cases[] = {
      {"1_9", {1, 9}}, {"x_2", {0, 2}}, {"1_10", {1, 10}}, {" -3_+4z", {-3, 4}}, {"_", {0, 0}}, {"19", {19}},
  };
  for (const Case& c : cases) {
    const tolvek_Vector<std::int32_t> v = SplitStringToInts(String(c.text), String("_"));
    std::vector<std::int32_t> got;
    for (std::uint32_t i = 0; i < v.GetCount(); ++i) got.push_back(v[i]);
    EXPECT_EQ(got, c.numbers) << c.text;
  }
}

TEST(TolvekStringUtil, RemoveWhitespaceAndEmptiness) {
  // The blank between the words goes too, not just those at the ends.
  EXPECT_EQ(RemoveWhitespace(String(" Milk (skim)\t\r\n\v\f")), String("Milk(skim)"));
  EXPECT_TRUE(StringIsEmpty(nullptr));
  const String empty;
  EXPECT_TRUE(StringIsEmpty(&empty));
  const String x("x");
  EXPECT_FALSE(StringIsEmpty(&x));
  EXPECT_TRUE(StringEquals(nullptr, String()));
  EXPECT_FALSE(StringEquals(nullptr, x));
  EXPECT_TRUE(StringEquals(&x, String("x")));
  // The bytes C3 A4 encode one character, (0x03 << 6) | 0x24 = 0xE4, so the result must have a
  // single UTF-16 unit.
  EXPECT_EQ(StringFromUtf8("\xC3\xA4"), String(reinterpret_cast<const scenedoc::UInt16*>(u"\u00e4")));
}

}  // namespace
