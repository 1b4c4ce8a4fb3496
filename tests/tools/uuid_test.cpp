/*
 * Checks a 16-byte id type: whether it is set, clearing, copying with null on either side, and an
 * ordering that goes byte by byte with each byte taken as unsigned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "c4d_uuid.h"

namespace scenedoc {
namespace {

// Fills the id from byte 0 on through the pointer GetMemory hands out. Nothing checks the count,
// so a caller passes at most 16 values.
Uuid Make(std::initializer_list<int> bytes) {
  Uuid id;
  Int32 size = 0;
  UChar* p = id.GetMemory(size);
  int i = 0;
  for (int b : bytes) p[i++] = static_cast<UChar>(b);
  return id;
}

TEST(UuidTest, SetClearAndCopy) {
  Uuid id;
  EXPECT_FALSE(id.IsSet());
  Int32 size = 0;
  id.GetMemory(size)[15] = 1;
  EXPECT_EQ(size, 16);
  EXPECT_TRUE(id.IsSet());
  Uuid other;
  Uuid::Copy(&other, &id);
  EXPECT_EQ(other, id);
  id.Clear();
  EXPECT_FALSE(id.IsSet());
  Uuid::Copy(&other, nullptr);
  Uuid::Copy(nullptr, &other);
  EXPECT_TRUE(other.IsSet());
}

TEST(UuidTest, ComparesBytesAsUnsigned) {
  const Uuid low = Make({0x01});
  const Uuid high = Make({0x80});  // negative as a signed char
  // Equal to low up to byte 15, so a comparison that stops early would call them the same.
  const Uuid lateDiff = Make({0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF});
  EXPECT_LT(Uuid::Compare(low, high), 0);
  EXPECT_GT(Uuid::Compare(high, low), 0);
  EXPECT_EQ(Uuid::Compare(low, low), 0);
  EXPECT_TRUE(low < high);
  EXPECT_TRUE(high > low);
  EXPECT_TRUE(low < lateDiff);
  EXPECT_TRUE(low != lateDiff);
  EXPECT_FALSE(low == lateDiff);

  std::vector<Uuid> ids = {high, lateDiff, low, Uuid()};
  std::sort(ids.begin(), ids.end());
  EXPECT_FALSE(ids[0].IsSet());
  EXPECT_EQ(ids[1], low);
  EXPECT_EQ(ids[2], lateDiff);
  EXPECT_EQ(ids[3], high);
}

}  // namespace
}  // namespace scenedoc
