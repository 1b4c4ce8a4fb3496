// BitArray and FixedBitArray: bit operations, counters and stored forms.
#include <gtest/gtest.h>

#include <set>

#include "c4d_bitarray.h"
#include "select_fixture.h"

namespace {

using namespace seltest;

// A word holds 32 bits, so bit 100 lies in word 100 / 32 = 3, and the word count is rounded up to
// whole growth blocks of 64 words. Bit 3000 needs word 93 and therefore a second block.
TEST(BitArray, GrowsInBlocksAndKeepsHighestBit) {
  BitArray bits;
  ASSERT_TRUE(bits.Set(100));
  EXPECT_EQ(bits.GetWordCount(), 64);
  EXPECT_EQ(bits.GetHighestBit(), 100);
  EXPECT_EQ(bits.GetHighestWord(), 3);
  EXPECT_EQ(bits.GetSetCount(), 1);
  EXPECT_FALSE(bits.IsSet(5000));
  EXPECT_EQ(bits.GetWordCount(), 64);  // asking does not grow
  ASSERT_TRUE(bits.Set(100));
  EXPECT_EQ(bits.GetSetCount(), 1);
  ASSERT_TRUE(bits.Set(3000));  // word 93: two blocks
  EXPECT_EQ(bits.GetWordCount(), 128);

  // Clearing the highest bit finds the next one down and shrinks the words to fit.
  ASSERT_TRUE(bits.Clear(3000));
  EXPECT_EQ(bits.GetHighestBit(), 100);
  EXPECT_EQ(bits.GetWordCount(), 64);
  // Clearing the only set bit keeps the highest bit where it was.
  ASSERT_TRUE(bits.Clear(100));
  EXPECT_EQ(bits.GetSetCount(), 0);
  // Because of this, the highest bit cannot tell whether the array is empty; GetSetCount can.
  EXPECT_EQ(bits.GetHighestBit(), 100);
  EXPECT_FALSE(bits.IsSet(100));
  // Clearing past the end succeeds, since such a bit already reads as unset. A negative index is
  // refused when setting.
  EXPECT_TRUE(bits.Clear(9000));
  EXPECT_FALSE(bits.Set(-1));

  // A block of 0 words would give no room to grow, so the value is raised to 1.
  bits.SetGrowthBlock(0);
  EXPECT_EQ(bits.GetGrowthBlock(), 1);
  // FreeAll drops the bits and also restores the default growth block, so a block size chosen
  // earlier must be set again.
  bits.FreeAll();
  EXPECT_EQ(bits.GetGrowthBlock(), 64);
  EXPECT_EQ(bits.GetHighestBit(), -1);
  EXPECT_EQ(bits.GetWords(), nullptr);
}

TEST(BitArray, RangesAndCopiesMatchSetModel) {
  BitArray bits;
  // With three-word blocks the word count is not a power of two: bit 130 lies in word 4, which
  // takes two blocks.
  bits.SetGrowthBlock(3);
  std::set<Int32> model;
  // Applies each range to the array and the set alike. A failed assertion ends only the lambda,
  // not the test.
  auto range = [&](Int32 a, Int32 b) {
    ASSERT_TRUE(bits.SetRange(a, b));
    for (Int32 i = a; i <= b; ++i) model.insert(i);
  };
  range(5, 40);
  // Lies wholly inside 5..40, so the set count must not rise.
  range(30, 31);
  range(64, 64);
  // Starts on the last bit of word 1, covers words 2 and 3 completely and ends inside word 4. Bit
  // 64 is already set and must not be counted twice.
  range(63, 130);
  ASSERT_TRUE(bits.Clear(70));
  model.erase(70);
  EXPECT_EQ(bits.GetSetCount(), Int32(model.size()));
  for (Int32 i = 0; i < 200; ++i) ASSERT_EQ(bits.IsSet(i), model.count(i) == 1) << i;

  BitArray copy;
  // Bit 500 lies above anything in the source, so it shows that stale bits vanish; the comparison
  // below runs to 600 for that reason.
  ASSERT_TRUE(copy.Set(500));
  ASSERT_TRUE(bits.CopyTo(&copy));
  EXPECT_EQ(copy.GetSetCount(), bits.GetSetCount());
  EXPECT_EQ(copy.GetHighestBit(), 130);
  EXPECT_EQ(copy.GetWordCount(), bits.GetWordCount());
  for (Int32 i = 0; i < 600; ++i) ASSERT_EQ(copy.IsSet(i), bits.IsSet(i)) << i;

  // The limit is included, which makes 34 bits for 0..33. The call also replaces older content:
  // bit 34 was set by the first range and must be gone.
  ASSERT_TRUE(bits.SetAllUpTo(33));
  EXPECT_EQ(bits.GetSetCount(), 34);
  EXPECT_TRUE(bits.IsSet(33));
  EXPECT_FALSE(bits.IsSet(34));
}

// 40 bits need two words, which leaves 24 spare bits in the second. The counters must follow the
// 40 usable bits and change only when a bit really changes.
TEST(FixedBitArray, CountsOnlyRealChanges) {
  FixedBitArray bits;
  ASSERT_TRUE(bits.Init(40));
  EXPECT_EQ(bits.GetWordCount(), 2);
  bits.Set(3);
  bits.Set(3);
  bits.Set(39);
  bits.Set(40);   // outside: ignored
  bits.Set(-1);
  EXPECT_EQ(bits.GetSetCount(), 2);
  // Bit 4 was not set, so the count must stay at 2.
  bits.Clear(4);
  EXPECT_EQ(bits.GetSetCount(), 2);
  EXPECT_FALSE(bits.IsSet(40));
  bits.SelectAll();
  EXPECT_EQ(bits.GetSetCount(), 40);
  EXPECT_TRUE(bits.IsSet(17));
  bits.Clear(17);
  FixedBitArray copy;
  ASSERT_TRUE(bits.CopyTo(&copy));
  EXPECT_EQ(copy.GetBitCount(), 40);
  EXPECT_EQ(copy.GetSetCount(), 39);
  EXPECT_FALSE(copy.IsSet(17));
  bits.DeselectAll();
  EXPECT_EQ(bits.GetSetCount(), 0);
  EXPECT_FALSE(bits.IsSet(0));
  // A refused Init does not keep the earlier 40 bits; the array ends up empty.
  EXPECT_FALSE(bits.Init(-1));
  EXPECT_EQ(bits.GetBitCount(), 0);
}

TEST(BitArrayFile, BytesAndRoundTrip) {
  BitArray bits;
  // With one-word blocks, bit 33 gives exactly two words, which keeps the pinned bytes short.
  bits.SetGrowthBlock(1);
  ASSERT_TRUE(bits.Set(33));
  const Bytes items = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(bits.Write(&hf)); });
  // Comparing exact bytes catches a change of the stored form even when Write and Read change
  // together and the round trip still works.
  EXPECT_EQ(ToHex(items), ToHex(FromHex("10 00 00 00 01 10 00 00 00 01 10 00 00 00 01 10 00 00 00 02"
                                        "0F 00 00 00 21 0F 00 00 00 02 8C 00 00 00 09 03"
                                        "00 00 00 00 00 00 00 02")));
  Reader r(items);
  BitArray back;
  ASSERT_TRUE(back.Read(&r.hf));
  EXPECT_EQ(back.GetGrowthBlock(), 1);
  EXPECT_EQ(back.GetSetCount(), 1);
  EXPECT_EQ(back.GetHighestBit(), 33);
  EXPECT_TRUE(back.IsSet(33));
  // Bit 70 needs word 2. Growing by the stored block of 1 gives three words, where the default
  // block would give 64.
  ASSERT_TRUE(back.Set(70));  // keeps growing by its stored block
  EXPECT_EQ(back.GetWordCount(), 3);

  BitArray empty;
  const Bytes none = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(empty.Write(&hf)); });
  Reader e(none);
  // back still holds three words here, so this also shows that reading an empty array replaces old
  // content.
  ASSERT_TRUE(back.Read(&e.hf));
  EXPECT_EQ(back.GetHighestBit(), -1);
  EXPECT_EQ(back.GetWordCount(), 0);
}

TEST(BitArrayFile, OldFilesHoldAMemoryBlock) {
  Bytes items;
  // The counters in stored order: growth block, set count, highest word and word count. The
  // highest bit follows as a signed value, since it may be -1.
  for (std::uint32_t v : {64u, 2u, 1u, 2u}) PutUInt32(items, v);
  PutInt32(items, 40);
  // 0x1 is bit 0, and 0x100 is bit 8 of the second word, so 32 + 8 = 40.
  PutMemoryWords(items, {0x1, 0x100});
  Reader r(items, 11000);
  BitArray bits;
  ASSERT_TRUE(bits.Read(&r.hf));
  EXPECT_TRUE(bits.IsSet(0));
  EXPECT_TRUE(bits.IsSet(40));
  EXPECT_EQ(bits.GetSetCount(), 2);

  // A block that does not hold exactly the counted words.
  Bytes longer;
  for (std::uint32_t v : {64u, 2u, 1u, 2u}) PutUInt32(longer, v);
  PutInt32(longer, 40);
  // The third word is zero and would change no bit, yet the block is refused because two words
  // were counted.
  PutMemoryWords(longer, {0x1, 0x100, 0x0});
  Reader rl(longer, 11000);
  EXPECT_FALSE(bits.Read(&rl.hf));
  EXPECT_EQ(rl.hf.GetError(), HYPERFILE_ERROR_FORMAT);
  EXPECT_EQ(bits.GetWordCount(), 0);
}

// The rows vary a valid record in which bit 3 is set, so the word is 8, the set count 1 and the
// highest word 0. In the row with 8 | 64 the set count of 2 does match the words, so only the
// highest bit, 3 instead of 6, gives it away.
TEST(BitArrayFile, HostileCountersAreRefused) {
  struct Case {
    const char* name;
    std::uint32_t growth, setCount, highestWord, wordCount;
    Int32 highestBit;
    std::vector<std::int32_t> words;
  };
  const Case cases[] = {
      {"word count beyond the file", 64, 1, 0, 0x7FFFFFFF, 3, {8}},
      {"array shorter than the word count", 64, 1, 0, 2, 3, {8}},
      {"set count disagrees with the words", 64, 5, 0, 1, 3, {8}},
      {"highest bit beyond the words", 64, 1, 3, 1, 100, {8}},
      {"highest word disagrees", 64, 1, 1, 2, 3, {8, 0}},
      {"bits above the highest", 64, 2, 0, 1, 3, {8 | 64}},
      {"set bits but none highest", 64, 1, 0, 1, -1, {8}},
      {"highest bit below -1", 64, 0, 0, 0, -7, {}},
      {"huge growth block", 0x40000000, 1, 0, 1, 3, {8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes items;
    PutUInt32(items, c.growth);
    PutUInt32(items, c.setCount);
    PutUInt32(items, c.highestWord);
    PutUInt32(items, c.wordCount);
    PutInt32(items, c.highestBit);
    PutInt32Array(items, c.words);
    Reader r(items);
    BitArray bits;
    // The bit set beforehand shows that a refused read empties the array and does not keep the old
    // state.
    ASSERT_TRUE(bits.Set(9));
    EXPECT_FALSE(bits.Read(&r.hf));
    EXPECT_NE(r.hf.GetError(), 0);
    EXPECT_EQ(bits.GetWordCount(), 0);
    EXPECT_EQ(bits.GetSetCount(), 0);
    EXPECT_EQ(bits.GetHighestBit(), -1);
  }
  // Truncated words.
  Bytes items;
  // Two words are counted, but the data ends after the first, so the read runs out inside the
  // array.
  for (std::uint32_t v : {64u, 1u, 0u, 2u}) PutUInt32(items, v);
  PutInt32(items, 3);
  PutInt32(items, 2);
  items.push_back(140);
  PutRaw32(items, 9);
  items.push_back(3);
  PutRaw32(items, 8);
  Reader r(items);
  BitArray bits;
  EXPECT_FALSE(bits.Read(&r.hf));
  EXPECT_EQ(bits.GetWordCount(), 0);
}

TEST(FixedBitArrayFile, BytesRoundTripAndHostileCounts) {
  FixedBitArray bits;
  ASSERT_TRUE(bits.Init(40));
  bits.Set(0);
  // Bit 39 is the last usable one: bit 7 of the second word, stored as 0x80.
  bits.Set(39);
  const Bytes items = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(bits.Write(&hf)); });
  EXPECT_EQ(ToHex(items), ToHex(FromHex("0F 00 00 00 28 0F 00 00 00 02 0F 00 00 00 02 8C 00 00 00 09 03"
                                        "00 00 00 01 00 00 00 80")));
  Reader r(items);
  FixedBitArray back;
  ASSERT_TRUE(back.Read(&r.hf));
  EXPECT_EQ(back.GetBitCount(), 40);
  EXPECT_EQ(back.GetSetCount(), 2);
  EXPECT_TRUE(back.IsSet(39));

  // All selected: the spare bits of the last word are set too and must not count.
  bits.SelectAll();
  const Bytes all = WriteItems([&](HyperFile& hf) { EXPECT_TRUE(bits.Write(&hf)); });
  Reader ra(all);
  ASSERT_TRUE(back.Read(&ra.hf));
  // Counting whole words would give 64 and refuse a valid file, so only the 8 usable bits of the
  // second word may count.
  EXPECT_EQ(back.GetSetCount(), 40);

  struct Case {
    const char* name;
    Int32 bitCount, setCount;
    std::vector<std::int32_t> words;
  };
  // Counts are checked against the bits and the array length: 0x3 holds two set bits where one is
  // claimed, and 40 bits need two words where one is given.
  const Case cases[] = {
      {"negative bit count", -32, 0, {}},
      {"set count above bit count", 8, 9, {0xFF}},
      {"set count disagrees", 8, 1, {0x3}},
      {"bit count beyond the file", 0x7FFFFFF0, 0, {0}},
      {"word count mismatch", 40, 0, {0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bad;
    PutInt32(bad, c.bitCount);
    PutInt32(bad, c.setCount);
    PutInt32Array(bad, c.words);
    Reader rb(bad);
    FixedBitArray f;
    // Init gives the array content first, so the zero bit count and null words below prove that
    // the failed read cleared it.
    ASSERT_TRUE(f.Init(10));
    EXPECT_FALSE(f.Read(&rb.hf));
    EXPECT_NE(rb.hf.GetError(), 0);
    EXPECT_EQ(f.GetBitCount(), 0);
    EXPECT_EQ(f.GetWords(), nullptr);
  }
}

}  // namespace
