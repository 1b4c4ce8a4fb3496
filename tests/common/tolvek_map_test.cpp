/*
 * Checks a chained hash map through its public calls: exact hash values, when the bucket table
 * grows, where in a chain a key lands, and how entries are copied and released. Bucket and chain
 * order count as part of the contract, so several tests read the chains through GetBucket and next
 * instead of only looking keys up. InsertAll fills a map with known values and IntChains turns the
 * table into nested vectors that compare in one step. Each test builds its own maps; the
 * Tracked::live counter is the one piece of shared state and must be back at 0 when its test ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "found.h"
#include "tolvek_Map.h"
#include "tolvek_StringKey.h"

using scenedoc::String;

namespace {

using IntMap = tolvek_Map<std::int32_t, int>;
using StrMap = tolvek_Map<String, int>;

// K appears only in the return type, so it cannot be deduced and callers must name both template
// arguments. The outer vector has one slot per bucket, empty ones included, which makes the
// comparison sensitive to bucket index as well as chain order.
template <typename Map, typename K>
std::vector<std::vector<K>> Chains(const Map& map) {
  std::vector<std::vector<K>> chains(map.GetBucketCount());
  for (std::uint32_t i = 0; i < map.GetBucketCount(); ++i) {
    for (auto* e = map.GetBucket(i); e; e = e->next) chains[i].push_back(e->key);
  }
  return chains;
}

std::vector<std::vector<std::int32_t>> IntChains(const IntMap& map) { return Chains<IntMap, std::int32_t>(map); }

// Both ends are inclusive. The value is always key * 10, which later checks rely on, such as 1050
// for key 105.
void InsertAll(IntMap& map, std::int32_t first, std::int32_t last) {
  for (std::int32_t k = first; k <= last; ++k) {
    bool inserted = false;
    map.FindOrInsert(k, inserted)->value = k * 10;
  }
}

TEST(TolvekHash, WorkedExamples) {
  EXPECT_EQ(HashStringKeyText("abc"), 96354u);
  EXPECT_EQ(HashStringKeyText("Abc"), 65602u);
  EXPECT_EQ(HashStringKeyText(""), 0u);
  EXPECT_EQ(HashStringKeyText(nullptr), 0u);
  // A byte above 127 counts as negative: 0xE4 adds 228 - 256.
  EXPECT_EQ(HashStringKeyText("\xE4"), UINT64_MAX - 27u);

  struct Case {
    std::int32_t key;
    std::uint64_t hash;
  };
  // For the small keys the expected hash equals key ^ (key >> 4): 101 ^ 6 = 99 and 110 ^ 6 = 104.
  // The result for -1 stays below 2^32, so the key is not sign-extended to 64 bits first.
  for (const Case& c : {Case{101, 99}, Case{102, 96}, Case{110, 104}, Case{-1, 4059098911u}, Case{0, 0}}) {
    EXPECT_EQ(HashIntKey(c.key), c.hash) << c.key;
  }
}

TEST(TolvekMap, EmptyMapFindsNothingAndAllocatesNothing) {
  IntMap map;
  EXPECT_EQ(map.Find(5), nullptr);
  EXPECT_EQ(map.GetBucketCount(), 0u);
  // With no table at all, even index 0 is out of range and has to give null.
  EXPECT_EQ(map.GetBucket(0), nullptr);
  EXPECT_EQ(map.begin(), map.end());
}

TEST(TolvekMap, GrowsBeforeCountWouldExceedBuckets) {
  IntMap map;
  // Growth happens when a new key meets a full count, and multiplies the buckets by 1.5 rounded
  // down: the 5th key takes 4 to 6, the 7th 6 to 9, the 10th 9 to 13 and the 14th 13 to 19.
  const std::uint32_t expected[] = {4, 4, 4, 4, 6, 6, 9, 9, 9, 13, 13, 13, 13, 19};
  for (std::int32_t i = 0; i < 14; ++i) {
    bool inserted = false;
    map.FindOrInsert(1000 + i, inserted);
    EXPECT_TRUE(inserted);
    EXPECT_EQ(map.GetBucketCount(), expected[i]) << "after key " << i + 1;
    EXPECT_EQ(map.GetCount(), static_cast<std::uint32_t>(i + 1));
  }
  // Finding or re-inserting present keys never grows the table.
  bool inserted = true;
  map.FindOrInsert(1000, inserted);
  EXPECT_FALSE(inserted);
  EXPECT_EQ(map.GetBucketCount(), 19u);
}

// Keys 101..110 hash to 99 96 97 110 111 108 109 106 107 104. Growth relinks the old buckets in
// index order, so at 13 buckets 107 leads 102 in bucket 5 although 102 came first.
TEST(TolvekMap, BucketPlacementWorkedExample) {
  IntMap map;
  InsertAll(map, 101, 104);
  EXPECT_EQ(IntChains(map), (std::vector<std::vector<std::int32_t>>{{102}, {103}, {104}, {101}}));

  InsertAll(map, 105, 110);
  ASSERT_EQ(map.GetBucketCount(), 13u);
  // Bucket 5 shows the relinking: at 9 buckets 107 sat in 109 % 9 = 1 and 102 in 96 % 9 = 6, so
  // 107 is moved first and stays at the head. Bucket 6 gets 104 before 103 the same way, from old
  // buckets 2 and 7.
  const std::vector<std::vector<std::int32_t>> expected = {{110}, {}, {108}, {109}, {106}, {107, 102}, {104, 103},
                                                           {105}, {101}, {}, {}, {}, {}};
  EXPECT_EQ(IntChains(map), expected);
  for (std::int32_t k = 101; k <= 110; ++k) {
    auto* e = map.Find(k);
    ASSERT_NE(e, nullptr) << k;
    EXPECT_EQ(e->value, k * 10);
    EXPECT_EQ(e->hash, HashIntKey(k));
  }
  // The iterator walks buckets in index order, chains head to tail.
  std::vector<std::int32_t> walked;
  for (const auto& e : map) walked.push_back(e.key);
  EXPECT_EQ(walked, (std::vector<std::int32_t>{110, 108, 109, 106, 107, 102, 104, 103, 105, 101}));
}

TEST(TolvekMap, NegativeKeyHashesAsUnsigned) {
  IntMap map;
  bool inserted = false;
  map.FindOrInsert(-1, inserted);
  // 4059098911 % 4 == 3
  ASSERT_NE(map.GetBucket(3), nullptr);
  EXPECT_EQ(map.GetBucket(3)->key, -1);
}

TEST(TolvekMap, StringKeysAreExactAndPlacedByTextHash) {
  StrMap map;
  bool inserted = false;
  map.FindOrInsert(String("abc"), inserted)->value = 1;
  map.FindOrInsert(String(""), inserted)->value = 2;
  map.FindOrInsert(String("ABC"), inserted)->value = 3;
  EXPECT_TRUE(inserted) << "keys differing in case are different keys";
  EXPECT_EQ(map.GetCount(), 3u);

  ASSERT_NE(map.GetBucket(2), nullptr);  // 96354 % 4
  // "ABC" hashes to 64578, and 64578 % 4 is also 2. Finding "abc" at the head therefore shows that
  // a new entry goes to the tail of its chain.
  EXPECT_EQ(map.GetBucket(2)->key, String("abc"));
  ASSERT_NE(map.GetBucket(0), nullptr);  // empty text hashes to 0
  EXPECT_EQ(map.GetBucket(0)->key, String(""));

  EXPECT_EQ(vemrotest::Found(map.Find(String("abc")), "abc")->value, 1);
  EXPECT_EQ(vemrotest::Found(map.Find(String("ABC")), "ABC")->value, 3);
  // 65602 % 4 is 2 as well, so this lookup walks past both stored entries and must reject each of
  // them.
  EXPECT_EQ(map.Find(String("Abc")), nullptr);
}

TEST(TolvekMap, FindOrInsertOfPresentKeyKeepsValue) {
  StrMap map;
  bool inserted = false;
  auto* first = map.FindOrInsert(String("KEY"), inserted);
  EXPECT_TRUE(inserted);
  EXPECT_EQ(first->value, 0) << "a new value starts value-initialised";
  first->value = 42;
  auto* again = map.FindOrInsert(String("KEY"), inserted);
  EXPECT_FALSE(inserted);
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->value, 42);
  EXPECT_EQ(map.GetCount(), 1u);
}

TEST(TolvekMap, ResetKeepsBucketsClearDropsThem) {
  IntMap map;
  InsertAll(map, 101, 110);
  map.Reset();
  EXPECT_EQ(map.GetCount(), 0u);
  EXPECT_EQ(map.GetBucketCount(), 13u);
  EXPECT_EQ(map.Find(101), nullptr);
  // Thirteen keys exactly fill the 13 kept buckets; the 14th is the first to find the table full.
  InsertAll(map, 1, 13);
  EXPECT_EQ(map.GetBucketCount(), 13u) << "no growth until count reaches the kept bucket count";
  InsertAll(map, 14, 14);
  EXPECT_EQ(map.GetBucketCount(), 19u);

  map.Clear();
  EXPECT_EQ(map.GetCount(), 0u);
  EXPECT_EQ(map.GetBucketCount(), 0u);
  EXPECT_EQ(map.GetBucket(0), nullptr);
  InsertAll(map, 7, 7);
  EXPECT_EQ(map.GetBucketCount(), 4u) << "a cleared map starts over";
}

TEST(TolvekMap, CopyKeepsBucketCountAndChainOrder) {
  IntMap source;
  InsertAll(source, 101, 110);
  IntMap copy;
  InsertAll(copy, 1, 3);  // replaced by the assignment
  copy = source;
  EXPECT_EQ(copy.GetBucketCount(), source.GetBucketCount());
  EXPECT_EQ(copy.GetCount(), source.GetCount());
  EXPECT_EQ(IntChains(copy), IntChains(source));
  EXPECT_EQ(copy.Find(1), nullptr);
  EXPECT_NE(copy.Find(105), source.Find(105)) << "entries are copies";
  EXPECT_EQ(vemrotest::Found(copy.Find(105), "key 105 of the copy")->value, 1050);

  copy = copy;  // self-assignment leaves it alone
  EXPECT_EQ(IntChains(copy), IntChains(source));

  // A reset source copies as an empty table of the same size.
  source.Reset();
  IntMap fromReset(source);
  EXPECT_EQ(fromReset.GetBucketCount(), 13u);
  EXPECT_EQ(fromReset.GetCount(), 0u);
}

// Values are destroyed exactly once by Clear, Reset and the destructor.
struct Tracked {
  static int live;
  Tracked() { ++live; }
  // Declaring the copy constructor suppresses the implicit move constructor, so a moved value is
  // counted here too and live stays exact.
  Tracked(const Tracked&) { ++live; }
  ~Tracked() { --live; }
};
int Tracked::live = 0;

TEST(TolvekMap, ReleasesValues) {
  {
    tolvek_Map<std::int32_t, Tracked> map;
    bool inserted = false;
    for (std::int32_t k = 0; k < 10; ++k) map.FindOrInsert(k, inserted);
    EXPECT_EQ(Tracked::live, 10);
    map.Reset();
    EXPECT_EQ(Tracked::live, 0);
    for (std::int32_t k = 0; k < 5; ++k) map.FindOrInsert(k, inserted);
    // The copy constructs five values of its own next to the five in map, hence 10; clearing map
    // then leaves just the copy's five, which go when the scope closes.
    tolvek_Map<std::int32_t, Tracked> copy(map);
    EXPECT_EQ(Tracked::live, 10);
    map.Clear();
    EXPECT_EQ(Tracked::live, 5);
  }
  EXPECT_EQ(Tracked::live, 0);
}

}  // namespace
