/*
 * Checks a CRC-32 update that works on a running state: the caller picks the start value and does
 * any inverting. Known results pin down the polynomial and bit order, then the same bytes fed in
 * pieces must reach the state that one call reaches. Feed takes the start state by value and hands
 * back the new one, so the tests share no state.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "c4d_crc32.h"

namespace scenedoc {
namespace {

UInt32 Feed(UInt32 start, const std::string& text) {
  UInt32 crc = start;
  Crc32Update(crc, text.data(), static_cast<Int64>(text.size()));
  return crc;
}

TEST(Crc32, StandardCrcWhenCallerInvertsAroundTheUpdate) {
  struct Case {
    const char* text;
    UInt32 crc;
  };
  const Case cases[] = {
      {"123456789", 0xCBF43926u},
      {"a", 0xE8B7BE43u},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
      {"", 0x00000000u},
  };
  for (const Case& c : cases) {
    // For the empty text the start value comes back unchanged, and the final XOR cancels it:
    // 0xFFFFFFFF ^ 0xFFFFFFFF = 0.
    EXPECT_EQ(Feed(0xFFFFFFFFu, c.text) ^ 0xFFFFFFFFu, c.crc) << c.text;
  }
}

TEST(Crc32, NoInversionInsideTheUpdate) {
  // Started from 0 and not inverted: the raw table remainder.
  EXPECT_EQ(Feed(0, "123456789"), 0x2DFD2D88u);
}

TEST(Crc32, PiecewiseFeedingEqualsOneCall) {
  const std::string text = "The quick brown fox jumps over the lazy dog";
  UInt32 crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < text.size(); i += 5) {
    // The text has 43 bytes, so the last piece is 3 bytes long and has to be cut to what is left.
    Crc32Update(crc, text.data() + i, static_cast<Int64>(std::min<size_t>(5, text.size() - i)));
  }
  EXPECT_EQ(crc, Feed(0xFFFFFFFFu, text));
}

// Long runs take a wider path than short ones; every length and start state must agree with the
// byte-by-byte remainder.
TEST(Crc32, LongRunsEqualByteByByteFeeding) {
  std::string data(5000, '\0');
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
  for (size_t length : {size_t(63), size_t(64), size_t(65), size_t(80), size_t(127), size_t(1000), size_t(4999)}) {
    for (UInt32 start : {0xFFFFFFFFu, 0u, 0x89ABCDEFu}) {
      UInt32 bytewise = start;
      // Reading from data() + 1 shifts the run off the buffer's own alignment; the longest one,
      // 4999 bytes, then ends exactly at byte 5000.
      for (size_t i = 0; i < length; ++i) Crc32Update(bytewise, data.data() + 1 + i, 1);
      UInt32 whole = start;
      Crc32Update(whole, data.data() + 1, static_cast<Int64>(length));
      EXPECT_EQ(whole, bytewise) << length << " " << start;
    }
  }
}

TEST(Crc32, EmptyOrInvalidInputLeavesTheStateAlone) {
  UInt32 crc = 0x12345678u;
  Crc32Update(crc, "abc", 0);
  Crc32Update(crc, "abc", -5);
  Crc32Update(crc, nullptr, 10);
  EXPECT_EQ(crc, 0x12345678u);
}

}  // namespace
}  // namespace scenedoc
