// Joint weight maps: quantisation, runs merging and splitting, bulk access, dense views, shifts,
// copies and both stored forms.
#include <gtest/gtest.h>

#include <vector>

#include "c4d_jointweightmap.h"
#include "../objects/objects_fixture.h"

namespace objtest {
namespace {

// Lists each run as first point, last point and offset. Both points belong to the run, and the
// offset is the place of its first weight in the packed weights. With {3, 5, 0} and {7, 7, 3},
// points 3 to 5 use weights 0 to 2 and point 7 uses weight 3.
std::vector<std::vector<Int32>> Runs(const JointWeightMap& map) {
  std::vector<std::vector<Int32>> runs;
  for (Int32 i = 0; i < map.GetRunCount(); ++i)
    runs.push_back({map.GetRuns()[i].first, map.GetRuns()[i].last, map.GetRuns()[i].offset});
  return runs;
}

// Gives one weight per point from 0 to count - 1, with 0 for points that the map holds no weight
// for.
std::vector<Float64> Dense(const JointWeightMap& map, Int32 count) {
  std::vector<Float64> out(count);
  map.GetWeights(out.data(), count);
  return out;
}

TEST(WeightMap, Quantisation) {
  JointWeightMap map;
  // Weights are scaled by 65535. 0.5 gives 32767.5, which rounds to 32768 and truncates to 32767;
  // 0.25 gives 16383.75, so 16384 and 16383. Input above 1 or below 0 is clamped to the ends of
  // the range.
  const struct {
    Float64 w;
    UInt16 rounded, truncated;
  } cases[] = {{0.5, 32768, 32767}, {0.25, 16384, 16383}, {1.0, 65535, 65535}, {2.0, 65535, 65535}, {-0.5, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(JointWeightMap::QuantiseRounded(c.w), c.rounded) << c.w;
    EXPECT_EQ(JointWeightMap::QuantiseTruncated(c.w), c.truncated) << c.w;
  }
  ASSERT_TRUE(map.SetWeight(2, 0.5));
  // Setting a single weight rounds, so 0.5 reads back as 32768 / 65535. The bulk setter below
  // truncates and gives 32767 / 65535 for the same input. It also replaces the whole map, so point
  // 2 loses its weight.
  EXPECT_EQ(map.GetWeight(2), 0.5000076295109483);
  const Float64 half[] = {0.0, 0.5};
  ASSERT_TRUE(map.SetWeights(half, 2));
  EXPECT_EQ(map.GetWeight(1), 0.49999237048905165);
  EXPECT_EQ(map.GetWeight(2), 0.0);
  // A negative weight becomes 0, and a zero weight takes no entry. The call succeeds and the count
  // stays at 1, for point 1.
  EXPECT_TRUE(map.SetWeight(5, -1.0));
  EXPECT_EQ(map.GetWeightedCount(), 1);
}

TEST(WeightMap, RunsMergeAndSplit) {
  JointWeightMap map;
  for (Int32 p : {3, 4, 5, 7}) ASSERT_TRUE(map.SetWeight(p, 0.1 * p));
  EXPECT_EQ(Runs(map), (std::vector<std::vector<Int32>>{{3, 5, 0}, {7, 7, 3}}));
  // Point 6 fills the gap between 5 and 7, so the two runs have to become one, as neighbouring
  // runs may not touch.
  ASSERT_TRUE(map.SetWeight(6, 0.6));
  EXPECT_EQ(Runs(map), (std::vector<std::vector<Int32>>{{3, 7, 0}}));
  // Clearing a point inside a run splits it. Four weights remain, for points 3, 4, 6 and 7, so the
  // second run starts at offset 2.
  ASSERT_TRUE(map.SetWeight(5, 0.0));
  EXPECT_EQ(Runs(map), (std::vector<std::vector<Int32>>{{3, 4, 0}, {6, 7, 2}}));
  EXPECT_EQ(map.GetWeightedCount(), 4);
  // Points behind and before the removed weight are both checked, since the packed weights after
  // it move down by one place.
  EXPECT_EQ(map.GetWeight(7), JointWeightMap::QuantiseRounded(0.7) / 65535.0);
  EXPECT_EQ(map.GetWeight(4), JointWeightMap::QuantiseRounded(0.4) / 65535.0);
  // Adding in front and between keeps every weight with its point.
  ASSERT_TRUE(map.SetWeight(0, 1.0));
  ASSERT_TRUE(map.SetWeight(5, 0.5));
  EXPECT_EQ(Runs(map), (std::vector<std::vector<Int32>>{{0, 0, 0}, {3, 7, 1}}));
  EXPECT_EQ(map.GetWeight(6), JointWeightMap::QuantiseRounded(0.6) / 65535.0);
  Int32 point = 0;
  Float64 weight = 0.0;
  // The index counts weighted points in ascending order, here 0, 3, 4, 5, 6, 7, so index 2 is
  // point 4. An index equal to the count is past the end and gives point -1 with weight 0.
  map.GetIndexedWeight(2, &point, &weight);
  EXPECT_EQ(point, 4);
  map.GetIndexedWeight(map.GetWeightedCount(), &point, &weight);
  EXPECT_EQ(point, -1);
  EXPECT_EQ(weight, 0.0);
}

TEST(WeightMap, ClearingTheOnlyWeightedPointEmptiesTheMap) {
  JointWeightMap map;
  ASSERT_TRUE(map.SetWeight(9, 0.3));
  EXPECT_TRUE(map.SetWeight(9, 0.0));
  EXPECT_EQ(map.GetWeightedCount(), 0);
  EXPECT_EQ(map.GetRunCount(), 0);
  EXPECT_EQ(map.GetWeight(9), 0.0);
  EXPECT_EQ(map.GetExtent(), 0);
}

TEST(WeightMap, BulkSettersAndShifts) {
  JointWeightMap map;
  const Float32 zeros[] = {0, 0, 0};
  EXPECT_TRUE(map.SetWeights(zeros, 3));
  EXPECT_EQ(map.GetWeightedCount(), 0);

  // Raw 16-bit weights are stored as they are, without scaling, so 100 reads back as 100 / 65535.
  const UInt16 raw[] = {100, 200, 300};
  // The offset moves the points: with 2, the weight of point 0 lands on point 2. The count limits
  // how many points are kept: -1 sets no limit, 2 drops the third weight and 0 empties the map.
  const struct {
    Int32 offset, count;
    std::vector<Float64> expected;
  } shifts[] = {
      {2, -1, {0, 0, 100 / 65535.0, 200 / 65535.0, 300 / 65535.0}},
      {0, 2, {100 / 65535.0, 200 / 65535.0, 0, 0, 0}},
      {0, 0, {0, 0, 0, 0, 0}},
      {0, 3, {100 / 65535.0, 200 / 65535.0, 300 / 65535.0, 0, 0}},
  };
  for (const auto& s : shifts) {
    // The weights are set again for each row because Shift changes the map itself.
    ASSERT_TRUE(map.SetWeights(raw, 3));
    EXPECT_TRUE(map.Shift(s.offset, s.count));
    EXPECT_EQ(Dense(map, 5), s.expected) << s.offset << " " << s.count;
    EXPECT_FALSE(map.HasDenseView());
  }
}

TEST(WeightMap, DenseViewsWriteBackAtTheLastClosing) {
  JointWeightMap map;
  // Asking for zero points succeeds without opening a view, so this call needs no matching close.
  EXPECT_TRUE(map.OpenDenseView(0, false));
  EXPECT_FALSE(map.HasDenseView());
  ASSERT_TRUE(map.SetWeight(1, 1.0));
  // Each opening adds to a count that the closings must match. The view is requested twice here
  // and once more below, so the first two closings leave it open and only the third writes it
  // back.
  ASSERT_TRUE(map.OpenDenseView(4, false));
  ASSERT_TRUE(map.OpenDenseView(4, false));
  EXPECT_EQ(map.GetDenseArray()[1], 65535);
  // While the view is open, a weight goes into it and not into the runs. It is rounded as usual,
  // which gives 32768 after the last closing.
  EXPECT_TRUE(map.SetWeight(3, 0.5));
  EXPECT_FALSE(map.SetWeight(4, 0.5));  // beyond the view
  const Float64 three[] = {1, 2, 3};
  EXPECT_FALSE(map.SetWeights(three, 3));  // not the view's count
  EXPECT_EQ(map.GetWeight(3), 0.0);        // the sparse form waits for the closing
  EXPECT_TRUE(map.OpenDenseView(0, true));  // any request shares the open view
  map.CloseDenseView(true);
  map.CloseDenseView(true);
  EXPECT_TRUE(map.HasDenseView());
  EXPECT_EQ(map.GetWeight(3), 0.0);
  EXPECT_TRUE(map.CloseDenseView(true));
  EXPECT_FALSE(map.HasDenseView());
  EXPECT_EQ(map.GetWeight(3), 32768 / 65535.0);
  EXPECT_EQ(map.GetWeight(1), 1.0);
}

TEST(WeightMap, CopiesAndSelfCopy) {
  JointWeightMap map, copy;
  for (Int32 p : {2, 3, 10}) ASSERT_TRUE(map.SetWeight(p, 0.25));
  ASSERT_TRUE(map.CopyTo(copy));
  EXPECT_EQ(Runs(copy), Runs(map));
  EXPECT_EQ(copy.GetWeight(10), map.GetWeight(10));
  EXPECT_TRUE(map.CopyTo(map));  // no deadlock, nothing changes
  EXPECT_EQ(map.GetWeightedCount(), 3);
}

// Turns a map into its written bytes, so two maps can be compared in full, including the weights
// and bits that Runs does not show.
Bytes Stored(const JointWeightMap& map) {
  return WriteItems([&](HyperFile& hf) { EXPECT_TRUE(map.Write(hf)); });
}

TEST(WeightMap, StoredFormsReadToTheSameMap) {
  JointWeightMap map;
  for (Int32 p : {1, 2, 6}) ASSERT_TRUE(map.SetWeight(p, 0.1 * p));
  const Bytes current = Stored(map);
  Reader r(current);
  JointWeightMap back;
  ASSERT_TRUE(back.Read(r.hf));
  EXPECT_EQ(Runs(back), Runs(map));
  EXPECT_EQ(Stored(back), current);

  // Before version 11600 the runs and weights are little-endian memory blocks.
  const Bytes old = WriteItems([&](HyperFile& hf) {
    hf.WriteInt32(3);
    hf.WriteInt32(0);
    hf.WriteInt32(2);
    const std::uint8_t runs[] = {1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 6, 0, 0, 0, 2, 0, 0, 0};
    hf.WriteMemory(runs, sizeof(runs));
    // The bit array is filled only to learn its growth block and word count, which the old form
    // stores as separate numbers.
    BitArray bits;
    bits.Set(1);
    bits.Set(2);
    bits.Set(6);
    hf.WriteUInt32(UInt32(bits.GetGrowthBlock()));
    hf.WriteUInt32(3);
    hf.WriteUInt32(0);
    hf.WriteUInt32(UInt32(bits.GetWordCount()));
    hf.WriteInt32(6);
    std::vector<std::uint8_t> words(std::size_t(bits.GetWordCount()) * 4);
    // The points 1, 2 and 6 are all below 8, so their bits fit in the first byte, and the
    // remaining bytes stay zero from the vector's construction.
    words[0] = (1 << 1) | (1 << 2) | (1 << 6);
    hf.WriteMemory(words.data(), Int64(words.size()));
    // GetRawWeight takes the place in the packed weights, not the point, so the weight of point 6
    // is at index 2.
    const UInt16 q1 = map.GetRawWeight(0), q2 = map.GetRawWeight(1), q6 = map.GetRawWeight(2);
    const std::uint8_t weights[] = {std::uint8_t(q1), std::uint8_t(q1 >> 8), std::uint8_t(q2), std::uint8_t(q2 >> 8),
                                    std::uint8_t(q6), std::uint8_t(q6 >> 8)};
    hf.WriteMemory(weights, sizeof(weights));
  });
  // 11599 is the last version for which the memory block form is expected.
  Reader older(old, 11599);
  JointWeightMap fromOld;
  ASSERT_TRUE(fromOld.Read(older.hf)) << older.hf.GetError();
  // Writing uses the current form whatever was read, so equal bytes mean that the old form gave
  // the same runs, bits and weights.
  EXPECT_EQ(Stored(fromOld), current);
}

TEST(WeightMap, BrokenStoredFormsAreRefused) {
  // Weighted count, hint, run count, runs (first, last, offset), bits, weights.
  struct Case {
    const char* name;
    Int32 weighted, runCount;
    std::vector<Int32> runs;
    std::vector<Int32> bits;
    std::vector<UInt16> weights;
  };
  // Each row breaks one rule of the stored form. Runs 1-2 and 3-3 touch and would have to be the
  // single run 1-3. In the wrong offset row the first run holds one weight, so the second would
  // have to start at 1 and not at 7. A stored weight of 0 is refused because points without weight
  // have no entry.
  const Case cases[] = {
      {"overlapping runs", 4, 2, {1, 3, 0, 3, 4, 3}, {1, 2, 3, 4}, {1, 1, 1, 1}},
      {"touching runs", 3, 2, {1, 2, 0, 3, 3, 2}, {1, 2, 3}, {1, 1, 1}},
      {"wrong offset", 2, 2, {1, 1, 0, 5, 5, 7}, {1, 5}, {1, 1}},
      {"negative point", 1, 1, {-1, -1, 0}, {0}, {1}},
      {"count disagrees", 3, 1, {1, 2, 0}, {1, 2}, {1, 1}},
      {"bits elsewhere", 2, 1, {1, 2, 0}, {1, 4}, {1, 1}},
      {"zero weight", 2, 1, {1, 2, 0}, {1, 2}, {1, 0}},
      {"negative run count", 0, -1, {}, {}, {}},
  };
  for (const Case& c : cases) {
    const Bytes items = WriteItems([&](HyperFile& hf) {
      hf.WriteInt32(c.weighted);
      hf.WriteInt32(0);
      hf.WriteInt32(c.runCount);
      // The length counts single integers, three for each run. The row with a negative run count
      // has no runs or weights, so both arrays are left out.
      if (!c.runs.empty()) hf.WriteArray(c.runs.data(), HYPERFILEARRAY_INT32, sizeof(Int32), Int32(c.runs.size()));
      BitArray bits;
      for (Int32 b : c.bits) bits.Set(b);
      bits.Write(&hf);
      hf.WriteInt32(Int32(c.weights.size()));
      if (!c.weights.empty())
        hf.WriteArray(c.weights.data(), HYPERFILEARRAY_INT16, sizeof(UInt16), Int32(c.weights.size()));
    });
    Reader r(items);
    JointWeightMap map;
    EXPECT_FALSE(map.Read(r.hf)) << c.name;
    // A refused read must leave the map empty, with no runs or weights from the part that was
    // already read.
    EXPECT_EQ(map.GetWeightedCount(), 0) << c.name;
    EXPECT_EQ(map.GetRunCount(), 0) << c.name;
  }
}

}  // namespace
}  // namespace objtest
