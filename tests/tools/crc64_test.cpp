/*
 * Checks Crc64 against fixed results, then checks that one block update and a run of single-byte
 * updates over the same text agree.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "c4d_crc64.h"

namespace scenedoc {
namespace {

TEST(Crc64Test, PublishedCheckValues) {
  struct Case {
    const char* text;
    UInt64 crc;
  };
  const Case cases[] = {
      {"", 0x0000000000000000ull},
      {"123456789", 0x62EC59E3F1A4F00Aull},
  };
  for (const Case& c : cases) {
    Crc64 crc;
    crc.Update(c.text, static_cast<Int64>(std::strlen(c.text)));
    EXPECT_EQ(crc.GetResult(), c.crc) << '"' << c.text << '"';
  }
}

TEST(Crc64Test, BytewiseAndBlockUpdatesAgreeAndResetRestarts) {
  const char text[] = "The quick brown fox";
  Crc64 block;
  // sizeof counts the terminating zero, so one is subtracted to checksum the 19 letters and spaces
  // alone.
  block.Update(text, sizeof(text) - 1);
  Crc64 bytes;
  UInt64 state = 0;
  for (size_t i = 0; i + 1 < sizeof(text); ++i) state = bytes.UpdateByte(static_cast<UChar>(text[i]));
  EXPECT_EQ(bytes.GetResult(), block.GetResult());
  // UpdateByte returns the running state, which is the bitwise complement of the reported result.
  EXPECT_EQ(~state, block.GetResult());

  // A zero length, a negative length or null data must leave the checksum as it was.
  block.Update(text, 0);
  block.Update(text, -4);
  block.Update(nullptr, 10);
  EXPECT_EQ(block.GetResult(), bytes.GetResult());

  block.Reset();
  EXPECT_EQ(block.GetResult(), 0u);
}

}  // namespace
}  // namespace scenedoc
