/*
 * Tests arrays that grow geometrically and the element moves for overlapping ranges. The first
 * test fixes the capacity rule on its own, and the later ones check that Append and Resize arrive
 * at capacities derived from it without losing contents. Resize flags and SetCapacity cover the
 * ways to depart from that rule.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "c4d_dynarray_growable.h"

namespace scenedoc {
namespace {

TEST(GrowableArrayTest, CapacityRule) {
  struct Case {
    Int64 capacity, n, expected;
  };
  // Each result is capacity plus n, times 3 / 2, raised to a multiple of 16 and at least 16. For
  // {48, 1}, 49 * 3 / 2 is 73, which becomes 80; for {100, 60}, 160 * 3 / 2 is 240 and stays.
  const Case cases[] = {{0, 1, 16}, {16, 1, 32}, {32, 1, 64}, {48, 1, 80}, {0, 20, 32}, {0, 0, 16}, {100, 60, 240}};
  for (const Case& c : cases)
    EXPECT_EQ(GrowableArrayCapacity(c.capacity, c.n), c.expected) << c.capacity << " + " << c.n;
}

TEST(GrowableArrayTest, AppendKeepsContentsAcrossGrowth) {
  ColorRGBAArray arr;
  EXPECT_EQ(arr.Append(0), nullptr);  // never held a block
  for (Int32 i = 0; i < 40; ++i) {
    ColorRGBA* c = arr.Append(1);
    ASSERT_NE(c, nullptr);
    *c = ColorRGBA{Float32(i), 0.5f, 0.25f, 1.0f};
  }
  EXPECT_EQ(arr.GetCount(), 40);
  EXPECT_EQ(arr.GetCapacity(), 64);  // 16, then 32 (16 + 1), then 64 (32 + 1)
  for (Int32 i = 0; i < 40; ++i) EXPECT_EQ(arr.GetData()[i].r, Float32(i));
  EXPECT_EQ(arr.Append(0), arr.GetData() + 40);  // just past the last element
  EXPECT_EQ(arr.Append(-1), nullptr);

  PolygonColorsArray polys;
  PolygonColors* p = polys.Append(3);
  ASSERT_NE(p, nullptr);
  // Set before the growth below, this value shows that the third element is carried into the
  // larger block.
  p[2].d.a = 7.0f;
  PolygonColors* q = polys.Append(20);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q, polys.GetData() + 3);
  EXPECT_EQ(polys.GetData()[2].d.a, 7.0f);
  EXPECT_EQ(polys.GetCapacity(), 64);  // 16, then (16 + 20) * 3 / 2 = 54 raised to 64
}

TEST(Int32ArrayTest, ResizeFlags) {
  struct Case {
    const char* what;
    Int64 startCount;  // reached with flags 0 from empty
    Int64 newCount;
    Int32 flags;
    Bool ok;
    Int64 count, capacity;
  };
  // Growing from 10 to 17 needs 7 more elements on a capacity of 16: (16 + 7) * 3 / 2 is 34,
  // raised to 48. A refused size leaves count and capacity alone.
  const Case cases[] = {
      {"grow from empty by the rule", 0, 10, 0, true, 10, 16},
      {"grow from empty exactly", 0, 10, Int32Array::RESIZE_EXACT, true, 10, 10},
      {"shrink and fit", 10, 4, Int32Array::RESIZE_FIT, true, 4, 4},
      {"shrink keeps the block", 10, 4, 0, true, 4, 16},
      {"grow within capacity", 10, 16, 0, true, 16, 16},
      {"grow beyond by the rule", 10, 17, 0, true, 17, 48},
      {"negative", 10, -1, 0, false, 10, 16},
      {"to zero and fit", 10, 0, Int32Array::RESIZE_FIT, true, 0, 0},
  };
  for (const Case& c : cases) {
    Int32Array arr;
    ASSERT_TRUE(arr.Resize(c.startCount));
    for (Int64 i = 0; i < c.startCount; ++i) arr[i] = Int32(i + 1);
    EXPECT_EQ(arr.Resize(c.newCount, c.flags), c.ok) << c.what;
    EXPECT_EQ(arr.GetCount(), c.count) << c.what;
    EXPECT_EQ(arr.GetCapacity(), c.capacity) << c.what;
    // Elements that existed before keep their value i + 1, and the added ones read as zero.
    for (Int64 i = 0; i < arr.GetCount(); ++i)
      EXPECT_EQ(arr[i], i < c.startCount ? Int32(i + 1) : 0) << c.what << " at " << i;
  }
}

TEST(Int32ArrayTest, SetCapacity) {
  Int32Array arr;
  ASSERT_TRUE(arr.Resize(5));
  // A capacity below the count of 5 is refused, while exactly 5 is accepted further down and trims
  // the block.
  EXPECT_FALSE(arr.SetCapacity(4));
  EXPECT_TRUE(arr.SetCapacity(100));
  EXPECT_EQ(arr.GetCapacity(), 100);
  EXPECT_TRUE(arr.SetCapacity(5));
  EXPECT_EQ(arr.GetCapacity(), 5);
  EXPECT_EQ(arr.GetCount(), 5);
  // At four bytes per element, 2^62 elements need 2^64 bytes, which is 0 in 64-bit arithmetic.
  EXPECT_FALSE(arr.SetCapacity(Int64(1) << 62));  // absurd sizes fail instead of wrapping
  EXPECT_FALSE(arr.Resize(Int64(1) << 62));
  EXPECT_EQ(arr.GetCount(), 5);
}

TEST(MoveElementsTest, OverlappingMovesInBothDirections) {
  struct Case {
    Int64 width;
    void (*move)(const void*, void*, Int64);
  };
  const Case cases[] = {{16, MoveElements16}, {24, MoveElements24}, {64, MoveElements64}};
  for (const Case& c : cases) {
    const Int64 n = 6;
    std::vector<unsigned char> buf(size_t(c.width * (n + 2)));
    auto fill = [&] {
      // Every byte holds the number of its element, so a moved element can be recognised by any of
      // its bytes.
      for (size_t i = 0; i < buf.size(); ++i) buf[i] = static_cast<unsigned char>(i / c.width);
    };
    fill();
    // Elements 0 to 5 go to 2 to 7. Copying in ascending order would overwrite element 2 before it
    // was read.
    c.move(buf.data(), buf.data() + 2 * c.width, n);  // up by two elements
    for (Int64 e = 2; e < n + 2; ++e) EXPECT_EQ(buf[size_t(e * c.width)], e - 2) << c.width;
    fill();
    c.move(buf.data() + 2 * c.width, buf.data(), n);  // down by two
    // Looks at the last byte of each element, where the upward check looks at the first.
    for (Int64 e = 0; e < n; ++e) EXPECT_EQ(buf[size_t(e * c.width + c.width - 1)], e + 2) << c.width;
  }
}

}  // namespace
}  // namespace scenedoc
