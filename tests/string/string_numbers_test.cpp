// Numbers to text and back, independent of the process locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdint>
#include <limits>
#include <string>

#include "c4d_string.h"
#include "c4d_vector.h"
#include "string_test_support.h"

using namespace scenedoc;
using stringtest::Units;

namespace {

// Narrows each unit to a char, which keeps the text only because numbers are written in ASCII; a
// unit above 255 would lose its high byte.
std::string Text(const String& s) {
  std::string out;
  for (char16_t c : Units(s)) out.push_back(static_cast<char>(c));
  return out;
}

TEST(StringNumbers, Integers) {
  EXPECT_EQ(Text(String::FromInt32(0)), "0");
  EXPECT_EQ(Text(String::FromInt32(-7)), "-7");
  // The smallest value has no positive counterpart in its type, so a conversion that simply
  // negates it would overflow.
  EXPECT_EQ(Text(String::FromInt32(std::numeric_limits<Int32>::min())), "-2147483648");
  EXPECT_EQ(Text(String::FromInt32(std::numeric_limits<Int32>::max())), "2147483647");
  EXPECT_EQ(Text(String::FromInt64(std::numeric_limits<Int64>::min())), "-9223372036854775808");
  EXPECT_EQ(Text(String::FromUInt32(std::numeric_limits<UInt32>::max())), "4294967295");
  EXPECT_EQ(Text(String::FromUInt64(std::numeric_limits<UInt64>::max())), "18446744073709551615");
  EXPECT_EQ(Text(String::FromUInt64(0)), "0");
}

// A positive width counts the places before the decimal point, sign included: 1.5 with width 4 and
// precision 2 is three fill units and then "1.50". Precision -1, or a negative width, trims
// trailing zeros and a point left bare.
struct FloatCase {
  Float value;
  Int32 width, precision;
  Bool exponent;
  UInt16 fill;
  const char* expected;
};

// With fill '0' and width 4, -1.5 becomes "-001.50": the sign takes one of the four places and two
// zeros fill up to the digit. Trimming turns 1.250 into "1.25", and a rounded "-0" loses its sign
// only when the precision is automatic; with precision 2 it stays "-0.00".
const FloatCase kFloatCases[] = {
    {1.5, 0, -1, false, ' ', "1.5"},
    {2.5, 0, 3, false, ' ', "2.500"},
    {3.0, -1, -1, false, ' ', "3"},
    {100.0, -1, -1, false, ' ', "100"},      // zeros left of the point stay
    {0.0, -1, -1, false, ' ', "0"},
    {-0.0001, 0, -1, false, ' ', "0"},      // "-0" becomes "0"
    {-0.0001, 0, 2, false, ' ', "-0.00"},
    {0.0004, -1, -1, false, ' ', "0"},
    {1.25, -2, 3, false, ' ', "1.25"},       // width -2 trims too
    {2.0, 0, 0, false, ' ', "2"},
    {1.5, 4, 2, false, ' ', "   1.50"},
    {1.5, 4, 2, false, '*', "***1.50"},
    {-1.5, 4, 2, false, '0', "-001.50"},     // the sign moves before the fill
    {-1.5, 4, 2, false, ' ', "-  1.50"},
    {12.5, 3, 1, false, '0', "012.5"},
    {12.5, 1, 1, false, '0', "12.5"},  // a narrow field never cuts
    {15.0, 0, -1, true, ' ', "1.5E+01"},     // trimmed before the exponent
    {15.0, 0, 3, true, ' ', "1.500E+01"},
    {-0.00125, 0, 2, true, ' ', "-1.25E-03"},
    {1e10, 0, -1, true, ' ', "1E+10"},
};

// Kept apart from its test so that the same rows can run again under another process locale.
void CheckFloats() {
  for (const FloatCase& c : kFloatCases) {
    EXPECT_EQ(Text(String::FromFloat(c.value, c.width, c.precision, c.exponent, c.fill)), c.expected)
        << c.value << " w" << c.width << " p" << c.precision;
  }
}

TEST(StringNumbers, FromFloat) { CheckFloats(); }

TEST(StringNumbers, FromFloatStaysWithinItsBuffer) {
  // The fixed form of a huge value does not fit 255 bytes: it switches to the exponent form.
  EXPECT_EQ(Text(String::FromFloat(1e300, -1, 2, false, ' ')), "1.00E+300");
  EXPECT_EQ(Text(String::FromFloat(-1e300, -1, -1, false, ' ')), "-1E+300");
  const String wide = String::FromFloat(1.5, 0x7FFFFFFF, 2, false, ' ');
  EXPECT_EQ(wide.GetLength(), 255);
  // The huge width is cut to 255 units in all, and the cut takes fill, not digits: the number
  // still stands in the last four places, 251 to 254.
  EXPECT_EQ(Text(wide.SubStr(251, 4)), "1.50");
  const String precise = String::FromFloat(1.5, 0, 100000, false, ' ');
  EXPECT_LE(precise.GetLength(), 255);
  // Here the end is cut instead, so the leading digits must still be right.
  EXPECT_EQ(Text(precise.SubStr(0, 5)), "1.500");
}

TEST(StringNumbers, Vectors) {
  EXPECT_EQ(Text(String::FromVector(Vector(1.5, -2.0, 0.25))), "(1.5;-2;0.25)");
  EXPECT_EQ(Text(String::FromVector(Vector(1.5, -2.0, 0.25), 2)), "(1.50;-2.00;0.25)");
  // The components are 32-bit floats, and 0.1f must print as 0.1 without the digits that widening
  // it to double brings out.
  EXPECT_EQ(Text(String::FromVector32(Vector32(0.1f, 2.0f, -0.5f))), "(0.1;2;-0.5)");
}

// Everything before the first digit is skipped, and a minus counts only directly before that
// digit: "--3" is -3, but "- 5" is 5. Reading stops at the next non-digit. A digit that would take
// the value past 2147483647 is not added and sets the error, so "2147483648" gives 214748364.
TEST(StringNumbers, ToInt32) {
  struct Case {
    const char* text;
    Int32 value;
    Bool error;
  };
  const Case cases[] = {
      {"42", 42, false},           {"  42", 42, false},         {"-12x", -12, false},
      {"- 5", 5, false},           {"--3", -3, false},          {"-a3", 3, false},
      {"12 34", 12, false},        {"2147483647", 2147483647, false},
      {"abc", 0, true},            {"", 0, true},               {"-", 0, true},
      {"2147483648", 214748364, true},
      {"-2147483648", -214748364, true},
      {"99999999999999999999", 999999999, true},
  };
  for (const Case& c : cases) {
    Int32 error = 0;
    EXPECT_EQ(String(c.text).ToInt32(&error), c.value) << c.text;
    EXPECT_EQ(error, c.error ? 1 : 0) << c.text;
  }
  Int32 untouched = 5;
  EXPECT_EQ(String("7").ToInt32(&untouched), 7);
  EXPECT_EQ(untouched, 5);  // left as it was on success
  EXPECT_EQ(String("x").ToInt32(nullptr), 0);
  // The leading byte E9 is a letter in the code page and is skipped like any other non-digit. The
  // error pointer may be left out.
  EXPECT_EQ(String("\xE9 8", STRING_ENCODING_CODEPAGE).ToInt32(), 8);
}

TEST(StringNumbers, ProcessLocaleDoesNotChangeTheText) {
  // A process locale with a decimal comma, when the machine has one; otherwise "C" alone.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  const char* const commaLocales[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8",
                                      "de_DE", "fr_FR"};
  const char* used = nullptr;
  for (const char* name : commaLocales)
    if (std::setlocale(LC_ALL, name)) {
      used = name;
      break;
    }
  SCOPED_TRACE(used ? used : "C (no other locale installed)");
  if (used) {
    char probe[16];
    // Shows that the C library itself now writes a comma; without this the checks below could pass
    // while the locale had no effect.
    std::snprintf(probe, sizeof(probe), "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5") << "the comma locale is not in effect";
  }
  // The same rows as under the default locale, so a decimal comma in any result fails the test.
  CheckFloats();
  EXPECT_EQ(Text(String::FromVector(Vector(0.5, 1.0, 2.25))), "(0.5;1;2.25)");
  EXPECT_EQ(String("1234").ToInt32(), 1234);
  // The locale belongs to the whole process and would carry over into later tests. Its name was
  // copied into a std::string because a later setlocale call may overwrite the text it returned.
  std::setlocale(LC_ALL, previous.c_str());
}

}  // namespace
