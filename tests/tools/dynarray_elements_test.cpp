/*
 * Pins down how CDynArray sizes its block, opens gaps and clears slots, then how
 * CDynamicObjectArray reads, writes and copies arrays of object pointers. The object tests work
 * through small subclasses whose hooks create, free, clone and transfer an Item. ItemArray reads
 * from a queue and writes to a vector, so a null HyperFile is enough. Its allocations and frees
 * meet in the global g_live, which spans all arrays, so a test that checks it sets it to zero
 * before creating objects.
 */
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "c4d_dynarray_elements.h"
#include "c4d_dynarray_objects.h"
#include "c4d_memory.h"

namespace scenedoc {
namespace {

// Copies only the counted entries, so spare capacity never takes part in a comparison.
std::vector<Int32> Contents(const CDynArray<Int32>& a) {
  return std::vector<Int32>(a.GetData(), a.GetData() + a.GetCount());
}

TEST(CDynArrayTest, GrowTakesTheLargerOfNeedAndStepAndFillsTheDefault) {
  CDynArray<Int32> a;
  // With no entries and a step of 0, the need of 3 decides the capacity.
  EXPECT_TRUE(a.Grow(3, 0, true));
  EXPECT_EQ(a.GetCapacity(), 3);
  EXPECT_TRUE(a.Grow(2, 10, true));  // still fits: nothing
  EXPECT_EQ(a.GetCapacity(), 3);
  const Int32 def = -1;
  a.SetDefaultEntry(&def);
  ASSERT_TRUE(a.Append(5));
  EXPECT_TRUE(a.Grow(4, 10, false));  // count 1 + max(4, 10)
  EXPECT_EQ(a.GetCapacity(), 11);
  // Slots 1 to 10 lie beyond the count but already hold the default entry, while slot 0 keeps the
  // appended 5.
  for (Int32 i = 1; i < a.GetCapacity(); ++i) EXPECT_EQ(a.GetData()[i], -1) << i;
  EXPECT_EQ(a[0], 5);
  EXPECT_FALSE(a.Grow(-1, 0, true));
}

TEST(CDynArrayTest, AppendGrowsByTwentyAndInsertSlotsOpensGaps) {
  CDynArray<Int32> a;
  // The first append reserves 20 slots and the 21st adds another 20, which gives 40.
  for (Int32 i = 0; i < 21; ++i) ASSERT_TRUE(a.Append(i));
  EXPECT_EQ(a.GetCapacity(), 40);

  CDynArray<Int32> b;
  for (Int32 v : {1, 2, 5}) ASSERT_TRUE(b.Append(v));
  // The entry 5 moves from index 2 to index 4, and the returned pointer addresses the first of the
  // two slots to fill.
  Int32* slots = b.InsertSlots(2, 2, 0);  // fits in place
  ASSERT_NE(slots, nullptr);
  slots[0] = 3;
  slots[1] = 4;
  EXPECT_EQ(Contents(b), (std::vector<Int32>{1, 2, 3, 4, 5}));
  *b.InsertSlots(-1, 1, 0) = 6;  // negative index: at the end
  *b.InsertSlots(99, 1, 0) = 7;  // past the count: at the end too
  *b.InsertSlots(0, 1, 0) = 0;
  EXPECT_EQ(Contents(b), (std::vector<Int32>{0, 1, 2, 3, 4, 5, 6, 7}));

  CDynArray<Int32> c;  // no block yet: a new one of at least 20
  Int32* first = c.InsertSlots(0, 3, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(c.GetCount(), 3);
  EXPECT_EQ(c.GetCapacity(), 20);
  EXPECT_EQ(Contents(c), (std::vector<Int32>{0, 0, 0}));
}

TEST(CDynArrayTest, RemoveFreeSwapAndResetToCapacity) {
  CDynArray<Int32> a;
  for (Int32 v : {1, 2, 3}) a.Append(v);
  EXPECT_TRUE(a.RemoveAt(0));
  // Only two entries remain after the first removal, so index 2 is now out of range although the
  // block still has that slot.
  EXPECT_FALSE(a.RemoveAt(2));
  EXPECT_EQ(Contents(a), (std::vector<Int32>{2, 3}));
  EXPECT_EQ(a.GetData()[2], 0);  // vacated slot cleared

  CDynArray<Int32> b;
  b.Append(9);
  a.Swap(b);
  EXPECT_EQ(Contents(a), (std::vector<Int32>{9}));
  EXPECT_EQ(Contents(b), (std::vector<Int32>{2, 3}));

  ASSERT_TRUE(b.ResetToCapacity(50));
  EXPECT_EQ(b.GetCount(), 0);
  EXPECT_EQ(b.GetCapacity(), 50);
  // SetCount works within the reserved block: 2 fits into 50 and exposes zeroed entries, while 51
  // below is refused rather than causing growth.
  ASSERT_TRUE(b.SetCount(2));
  EXPECT_EQ(Contents(b), (std::vector<Int32>{0, 0}));
  EXPECT_FALSE(b.SetCount(51));

  b.Free();
  EXPECT_EQ(b.GetCount(), 0);
  EXPECT_EQ(b.GetCapacity(), 0);
  EXPECT_EQ(b.GetData(), nullptr);
}

TEST(CDynArrayTest, PlainElementsHaveNoFileForm) {
  CDynArray<double> a;
  double d = 1.0;
  EXPECT_FALSE(a.ReadElement(nullptr, &d));
  EXPECT_FALSE(a.WriteElement(nullptr, &d));
}

// An object array whose objects are counted and whose "file" is a queue of values; a value of -1
// makes the read fail after the object was created.
struct Item {
  Int32 value;
};
int g_live = 0;  // objects alive, whichever array made them

class ItemArray : public CDynamicObjectArray<Item> {
 public:
  // FreeAll must run in this destructor, because by the time the base destructor runs, virtual
  // calls no longer reach the FreeObject override here.
  ~ItemArray() override { FreeAll(); }
  Item* AllocObject() override {
    ++g_live;
    return NewObj<Item>(Item{0});
  }
  // A null entry returns before the counter changes, so g_live drops only for an object that
  // existed.
  void FreeObject(Item** obj) override {
    if (!*obj) return;
    --g_live;
    DeleteObj(*obj);
  }
  // The hook is const, but counting the copy and calling AllocObject both need a mutable array,
  // hence the casts.
  Item* CopyObject(const Item* src) const override {
    ++const_cast<ItemArray*>(this)->copies;
    Item* it = const_cast<ItemArray*>(this)->AllocObject();
    if (it) it->value = src->value;
    return it;
  }
  // There are two ways to fail. An empty queue fails before *obj is set, whereas a value of -1
  // fails with *obj already pointing to a new object, which the caller then has to free.
  Bool ReadNewObject(HyperFile*, Item** obj, Int32 version) override {
    lastVersion = version;
    if (input.empty()) return false;
    *obj = AllocObject();
    (*obj)->value = input.front();
    input.pop_front();
    return (*obj)->value != -1;
  }
  Bool WriteObject(HyperFile*, const Item* obj) const override {
    if (obj->value == failWriteAt) return false;
    written.push_back(obj->value);
    return true;
  }

  std::vector<Int32> Values() const {
    std::vector<Int32> v;
    for (Int32 i = 0; i < GetCount(); ++i) v.push_back(GetObject(i)->value);
    return v;
  }

  std::deque<Int32> input;
  mutable std::vector<Int32> written;
  // No test stores -100, so writes succeed until a test sets another value.
  Int32 failWriteAt = -100;
  Int32 lastVersion = 0;
  int copies = 0;
};

TEST(CDynamicObjectArrayTest, ReadingObjects) {
  struct Case {
    const char* what;
    std::vector<Int32> before;
    Bool emptyFirst;
    Int32 n;
    std::vector<Int32> input;
    Bool ok;
    std::vector<Int32> after;
  };
  // In the case with input 1, -1, 3, the first object is kept, the second is created and then
  // rejected, and the third is never read. One entry and one live object must remain.
  const Case cases[] = {
      {"empty first replaces", {7, 8}, true, 3, {1, 2, 3}, true, {1, 2, 3}},
      {"without emptying appends", {7}, false, 2, {1, 2}, true, {7, 1, 2}},
      {"count 0 with emptying", {7}, true, 0, {}, true, {}},
      {"failed object is freed, earlier ones kept", {}, true, 3, {1, -1, 3}, false, {1}},
      {"file ends early", {}, true, 4, {1, 2}, false, {1, 2}},
      {"negative count", {7}, false, -1, {}, false, {7}},
      {"huge count reserves little and runs out", {}, true, 0x7FFFFFFF, {1, 2}, false, {1, 2}},
      {"more than one growth step", {}, false, 45, std::vector<Int32>(45, 4), true, std::vector<Int32>(45, 4)},
  };
  for (const Case& c : cases) {
    g_live = 0;
    ItemArray arr;
    for (Int32 v : c.before) {
      Item* it = arr.AllocObject();
      it->value = v;
      arr.GetArray().Append(it);
    }
    if (c.emptyFirst) arr.FreeAll();  // what Read does before taking count and version
    arr.input.assign(c.input.begin(), c.input.end());
    EXPECT_EQ(arr.ReadObjects(nullptr, c.n, 3, c.emptyFirst), c.ok) << c.what;
    EXPECT_EQ(arr.Values(), c.after) << c.what;
    EXPECT_EQ(g_live, static_cast<int>(c.after.size())) << c.what << ": objects leaked or lost";
    // A count taken from a file must not decide the reservation by itself: even for 0x7FFFFFFF the
    // block stays within 4096 entries plus one growth step of 20.
    EXPECT_LE(arr.GetArray().GetCapacity(), 4096 + 20) << c.what;
    // The version is recorded only when ReadNewObject is called, which does not happen in the
    // cases with empty input.
    if (!c.input.empty()) {
      EXPECT_EQ(arr.lastVersion, 3) << c.what;
    }
  }
}

TEST(CDynamicObjectArrayTest, WriteStopsAtTheFirstFailure) {
  ItemArray arr;
  for (Int32 v : {1, 2, 3}) {
    Item* it = arr.AllocObject();
    it->value = v;
    arr.GetArray().Append(it);
  }
  EXPECT_TRUE(arr.WriteObjects(nullptr));
  EXPECT_EQ(arr.written, (std::vector<Int32>{1, 2, 3}));
  arr.written.clear();
  arr.failWriteAt = 2;
  EXPECT_FALSE(arr.WriteObjects(nullptr));
  // The 1 was written before the 2 was refused, and the 3 is not attempted.
  EXPECT_EQ(arr.written, (std::vector<Int32>{1}));
}

TEST(CDynamicObjectArrayTest, CopyToClonesEveryObject) {
  g_live = 0;
  ItemArray src;
  for (Int32 v : {1, 2}) {
    Item* it = src.AllocObject();
    it->value = v;
    src.GetArray().Append(it);
  }
  src.GetArray().Append(nullptr);  // null entries are skipped
  ItemArray dst;
  Item* old = dst.AllocObject();
  old->value = 9;
  dst.GetArray().Append(old);

  ASSERT_TRUE(src.CopyTo(&dst));
  EXPECT_EQ(dst.Values(), (std::vector<Int32>{1, 2}));
  EXPECT_EQ(g_live, 4);  // two originals, two clones: the old object was freed
  EXPECT_NE(dst.GetObject(0), src.GetObject(0));

  // With true as second argument the clones are added behind the existing entries instead of
  // replacing them.
  ASSERT_TRUE(src.CopyTo(&dst, true));
  EXPECT_EQ(dst.Values(), (std::vector<Int32>{1, 2, 1, 2}));
}

// The template's own clone hook gives null: copying then fails instead of pretending success.
class NoCloneArray : public CDynamicObjectArray<Item> {
 public:
  ~NoCloneArray() override { FreeAll(); }
  Item* AllocObject() override { return NewObj<Item>(Item{0}); }
  void FreeObject(Item** obj) override { DeleteObj(*obj); }
};

TEST(CDynamicObjectArrayTest, CopyWithoutCloneHookFails) {
  NoCloneArray src;
  src.GetArray().Append(src.AllocObject());
  NoCloneArray dst;
  // The source holds one object, so a clone is needed and the copy reports failure, leaving the
  // destination empty.
  EXPECT_FALSE(src.CopyTo(&dst));
  EXPECT_EQ(dst.GetCount(), 0);
  NoCloneArray empty;
  // An empty source asks for no clone, so the copy succeeds even without the hook.
  EXPECT_TRUE(empty.CopyTo(&dst));
}

}  // namespace
}  // namespace scenedoc
