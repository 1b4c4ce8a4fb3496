#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "c4d_byteorder.h"

namespace scenedoc {
namespace {

// The build is little-endian; on such a host the big-endian forms and the swaps reverse bytes and
// the little-endian forms leave them alone.
TEST(ByteOrderTest, PinnedBytes) {
  using Fn = void (*)(void*, Int64);
  struct Case {
    const char* name;
    Fn fn;
    Int64 count;
    std::vector<UChar> out;  // of the input 01 02 03 04 05 06 07 08 09
  };
  const Case cases[] = {
      {"FromBigEndianInt16Array", FromBigEndianInt16Array, 4, {2, 1, 4, 3, 6, 5, 8, 7, 9}},
      {"FromBigEndianInt32Array", FromBigEndianInt32Array, 2, {4, 3, 2, 1, 8, 7, 6, 5, 9}},
      {"FromBigEndianInt64Array", FromBigEndianInt64Array, 1, {8, 7, 6, 5, 4, 3, 2, 1, 9}},
      {"ByteSwapInt16Array", ByteSwapInt16Array, 4, {2, 1, 4, 3, 6, 5, 8, 7, 9}},
      {"ByteSwapInt32Array", ByteSwapInt32Array, 2, {4, 3, 2, 1, 8, 7, 6, 5, 9}},
      {"ByteSwapInt64Array", ByteSwapInt64Array, 1, {8, 7, 6, 5, 4, 3, 2, 1, 9}},
      {"FromLittleEndianInt16Array", FromLittleEndianInt16Array, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"FromLittleEndianInt32Array", FromLittleEndianInt32Array, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"FromLittleEndianInt64Array", FromLittleEndianInt64Array, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"count 0 does nothing", FromBigEndianInt32Array, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"negative count does nothing", ByteSwapInt16Array, -3, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    // Offset by one byte: conversions must not rely on alignment.
    std::vector<UChar> buf = {0xEE, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    c.fn(buf.data() + 1, c.count);
    EXPECT_EQ(std::vector<UChar>(buf.begin() + 1, buf.end()), c.out) << c.name;
    EXPECT_EQ(buf[0], 0xEE) << c.name;
  }
}

TEST(ByteOrderTest, BigEndianValueReadsAsItsNumber) {
  UChar bytes[4] = {0x01, 0x02, 0x03, 0x04};
  FromBigEndianInt32Array(bytes, 1);
  UInt32 v;
  std::memcpy(&v, bytes, 4);
  EXPECT_EQ(v, 0x01020304u);
  FromBigEndianInt32Array(nullptr, 5);  // no data: nothing
}

}  // namespace
}  // namespace scenedoc
