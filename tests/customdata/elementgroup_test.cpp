// Element groups: groups, items and spans, range tables, flags and slots, the handler set and the
// file form with its levels.
#include <gtest/gtest.h>

#include <functional>

#include "c4d_baseselect.h"
#include "c4d_elementgroup.h"
#include "c4d_link.h"
#include "c4d_segselect.h"
#include "customdata_fixture.h"

namespace cdt {
namespace {

// ElementGroupData is released by its own static Free, so a plain unique_ptr with the default
// deleter would not do.
struct GroupFree {
  void operator()(ElementGroupData* d) const { ElementGroupData::Free(d); }
};
using GroupPtr = std::unique_ptr<ElementGroupData, GroupFree>;

// One group whose items span 1, 3 and 2 positions (flags 0, 8 with value 3, 16 with 1002 = 2).
GroupPtr SpannedGroup() {
  // The items cover the positions 0, 1 to 3, and 4 to 5, six in all. The checks are EXPECT because
  // an ASSERT cannot be used in a function that returns a value.
  GroupPtr d(ElementGroupData::Alloc());
  EXPECT_EQ(d->AddGroup(7, GeData(), 0, 0), 0);
  EXPECT_EQ(d->AddItem(0, 1, GeData(), 0), 0);
  EXPECT_EQ(d->AddItem(0, 2, GeData(Int32(3)), ELEMENTITEM_SPAN_INT32), 1);
  BaseContainer span;
  span.SetInt32(1002, 2);
  EXPECT_EQ(d->AddItem(0, 3, GeData(span), ELEMENTITEM_SPAN_CONTAINER), 2);
  return d;
}

TEST(ElementGroup, SpansMapElementsOntoItems) {
  GroupPtr d = SpannedGroup();
  EXPECT_EQ(d->GetElementCount(0), 6);
  EXPECT_EQ(d->GetElementCount(-1), 6);
  // A group index that does not exist counts as no elements instead of failing.
  EXPECT_EQ(d->GetElementCount(3), 0);
  Int32 first = -1;
  // The answer is the index of the item, and first receives the position where its span begins:
  // element 4 is the first of item 2, while element 2 lies inside item 1, which begins at 1.
  EXPECT_EQ(d->FindItemOfElement(0, 4, &first), 2);
  EXPECT_EQ(first, 4);
  EXPECT_EQ(d->FindItemOfElement(0, 2, &first), 1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(d->FindItemOfElement(0, 6, nullptr), -1);
  EXPECT_EQ(d->FindItemOfElement(1, 0, nullptr), -1);

  ElementRangeTable* table = d->GetRangeTable(0);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->count, 3);
  // Both ends of a range are included, so the item with span 3 that begins at 1 ends at 1 + 3 - 1
  // = 3.
  const Int32 expected[3][2] = {{0, 0}, {1, 3}, {4, 5}};
  for (Int32 i = 0; i < 3; ++i) {
    EXPECT_EQ(table->ranges[i].first, expected[i][0]);
    EXPECT_EQ(table->ranges[i].last, expected[i][1]);
  }
  struct Case {
    // The cases take both ends of each range and the positions just outside the table, -1 and 6,
    // which give -1.
    Int32 element, range;
  } cases[] = {{-1, -1}, {0, 0}, {1, 1}, {3, 1}, {4, 2}, {5, 2}, {6, -1}};
  for (const Case& c : cases) EXPECT_EQ(table->Find(c.element), c.range) << c.element;
  // Free takes the pointer by reference and sets it to null, as the next check shows.
  ElementRangeTable::Free(table);
  EXPECT_EQ(table, nullptr);
  EXPECT_EQ(d->GetRangeTable(1), nullptr);
  // A table without ranges maps every element to itself, so 9 gives 9 here and not -1.
  ElementRangeTable blockless;
  EXPECT_EQ(blockless.Find(9), 9);

  // A container span without the container counts one; a missing 1002 counts nothing.
  EXPECT_EQ(d->AddItem(0, 4, GeData(), ELEMENTITEM_SPAN_CONTAINER), 3);
  EXPECT_EQ(d->AddItem(0, 5, GeData(BaseContainer()), ELEMENTITEM_SPAN_CONTAINER), 4);
  // The six positions from before, one for the item without a container and none for the item
  // without 1002: 6 + 1 + 0 = 7.
  EXPECT_EQ(d->GetElementCount(0), 7);
}

TEST(ElementGroup, EditingCountsChanges) {
  GroupPtr d(ElementGroupData::Alloc());
  ASSERT_TRUE(d);
  EXPECT_EQ(d->GetChangeCount(), 0);
  // The group is made with two items at once and with the flags 4, which come back below as the
  // old flags from ChangeGroupFlags.
  EXPECT_EQ(d->AddGroup(5, GeData(Int32(1)), 2, 4), 0);
  EXPECT_EQ(d->AddGroup(6, GeData(), 0, 0), 1);
  EXPECT_EQ(d->GetChangeCount(), 2);
  EXPECT_EQ(d->GetItemCount(0), 2);
  EXPECT_EQ(d->FindGroup(6), 1);
  EXPECT_EQ(d->FindGroup(9), -1);
  EXPECT_TRUE(d->SetItem(0, 1, 33, GeData(Int32(2))));
  EXPECT_FALSE(d->SetItem(0, 2, 33, GeData()));
  EXPECT_EQ(d->FindItem(0, 33), 1);
  // Group -1 searches without naming a group. The second group has no items, so the same search
  // there finds nothing.
  EXPECT_EQ(d->FindItem(-1, 33), 1);
  EXPECT_EQ(d->FindItem(1, 33), -1);
  Int32 id = 0;
  GeData value;
  EXPECT_TRUE(d->GetItem(0, 1, &id, &value));
  EXPECT_EQ(id, 33);
  EXPECT_EQ(value.GetInt32(), 2);
  EXPECT_TRUE(d->GetGroup(0, nullptr, &value));
  EXPECT_EQ(value.GetInt32(), 1);
  EXPECT_FALSE(d->GetGroup(2, &id, nullptr));

  const Int32 before = d->GetChangeCount();
  // Each call returns the flags from before it, so a result is seen in the next call: 0 becomes 6,
  // mode 2 with 2 turns that into 4, mode 3 with 9 turns it into 9, and mode 7 leaves 9.
  EXPECT_EQ(d->ChangeItemFlags(0, 0, 6, 1), 0);
  EXPECT_EQ(d->ChangeItemFlags(0, 0, 2, 2), 6);
  EXPECT_EQ(d->ChangeItemFlags(0, 0, 9, 3), 4);
  EXPECT_EQ(d->ChangeItemFlags(0, 0, 1, 7), 9) << "unknown modes change nothing";
  EXPECT_EQ(d->GetItemFlags(0, 0), 9);
  EXPECT_EQ(d->GetChangeCount(), before + 4) << "every mode counts";
  EXPECT_EQ(d->ChangeItemFlags(0, 5, 1, 1), 0);
  EXPECT_EQ(d->ChangeGroupFlags(3, 1, 1), 0);
  EXPECT_EQ(d->GetChangeCount(), before + 4) << "out of range does not count";
  EXPECT_EQ(d->ChangeGroupFlags(0, 1, 1), 4);
  EXPECT_EQ(d->ChangeFlags(2, 1), 0);
  EXPECT_EQ(d->GetFlags(), 2);

  ElementGroupSlot a{3, Vector(1, 2, 3)}, keep{-2, Vector(9, 9, 9)}, outA, outB;
  // The slot with key 3 is stored while the one with key -2 is passed over, so the second slot
  // keeps its default key of -1.
  d->SetGroupSlots(0, &a, &keep);
  d->GetGroupSlots(0, &outA, &outB);
  EXPECT_EQ(outA.key, 3);
  EXPECT_EQ(outA.vector, Vector(1, 2, 3));
  EXPECT_EQ(outB.key, -1) << "key -2 leaves the slot alone";
  // A null pointer leaves that slot alone, which the key -1 in outA shows.
  d->SetItemSlots(0, 1, nullptr, &a);
  d->GetItemSlots(0, 1, &outA, &outB);
  EXPECT_EQ(outA.key, -1);
  EXPECT_EQ(outB.key, 3);

  Int32 pa = 0, pb = 0;
  d->SetPair(11, 12);
  d->GetPair(&pa, &pb);
  EXPECT_EQ(pa, 11);
  EXPECT_EQ(pb, 12);
  // The pair is another way to reach settings 6 and 7, not storage of its own.
  EXPECT_EQ(d->GetSetting(6), 11);
  EXPECT_EQ(d->GetSetting(7), 12);

  BaseSelect sel;
  sel.SetSingleRange(2, 4);
  d->SetSelection2(&sel);
  EXPECT_EQ(d->GetSelection2Count(), 3);
  BaseSelect out;
  d->GetSelection2(&out);
  EXPECT_TRUE(out.IsEqual(&sel));
  // A null selection empties the stored one.
  d->SetSelection2(nullptr);
  EXPECT_EQ(d->GetSelection2Count(), 0);
  d->Clear();
  EXPECT_EQ(d->GetGroupCount(), 0);
}

TEST(ElementGroup, OperationsWithoutWorkCountAndChangeNothing) {
  GroupPtr d = SpannedGroup();
  const GeData value(Int32(4));
  // All cases run on the same data, one after the other, so each relies on the ones before it
  // having left the group, its items and their spans alone. The counter does move, which is why it
  // is read afresh for each case.
  const struct {
    const char* name;
    std::function<bool(ElementGroupData&)> failed;  // the call, true when it answered failure
    Int32 counted;
  } cases[] = {
      {"InsertGroup", [&](ElementGroupData& e) { return e.InsertGroup(0, 9, value) == -1; }, 1},
      {"RemoveGroup", [](ElementGroupData& e) { return !e.RemoveGroup(0); }, 1},
      {"InsertItem", [&](ElementGroupData& e) { return e.InsertItem(0, 1, 9, value) == -1; }, 1},
      {"RemoveItem", [](ElementGroupData& e) { return !e.RemoveItem(0, 1); }, 1},
      {"TakeItemValue", [](ElementGroupData& e) { return e.TakeItemValue(0, 1).GetType() == GeDataType::Nil; }, 1},
      {"GetElementValue", [](ElementGroupData& e) { return e.GetElementValue(0, 2).GetType() == GeDataType::Nil; }, 0},
  };
  for (const auto& c : cases) {
    const Int32 before = d->GetChangeCount();
    EXPECT_TRUE(c.failed(*d)) << c.name;
    EXPECT_EQ(d->GetChangeCount(), before + c.counted) << c.name;
    EXPECT_EQ(d->GetGroupCount(), 1) << c.name;
    EXPECT_EQ(d->GetItemCount(0), 3) << c.name;
    EXPECT_EQ(d->GetElementCount(0), 6) << c.name;
    GeData held;
    EXPECT_TRUE(d->GetItem(0, 1, nullptr, &held));
    EXPECT_EQ(held.GetInt32(), 3) << c.name;
  }
}

// Items 1 to 6 of the file form with the defaults and the group count given.
void WriteDefaultHead(HyperFile& hf, Int32 groups) {
  // The order must match the reader's: group count, flags, three numbers, three vectors, four
  // numbers, two selections. Callers append whatever their level stores after that.
  SegmentedSelect none;
  hf.WriteInt32(groups);
  hf.WriteInt32(0);
  for (int i = 0; i < 3; ++i) hf.WriteInt32(-1);
  for (int i = 0; i < 3; ++i) hf.WriteVector(Vector());
  for (int i = 0; i < 4; ++i) hf.WriteInt32(-1);
  hf.WriteSegmentedSelect(none);
  hf.WriteSegmentedSelect(none);
}

TEST(ElementGroup, FreshValueFileForm) {
  const GeData fresh = GeData::OfType(CUSTOMDATATYPE_ELEMENTGROUP);
  ASSERT_EQ(fresh.GetType(), CUSTOMDATATYPE_ELEMENTGROUP);
  const Bytes expected = ValueItems(1019660, 3, [&](HyperFile& hf) {
    WriteDefaultHead(hf, 0);
    // What level 3 adds after the head of a value without groups: settings 8 to 11, two empty pair
    // lists, the link and the container.
    for (int i = 0; i < 4; ++i) hf.WriteInt32(-1);
    hf.WriteInt32(0);
    hf.WriteInt32(0);
    BaseLink().Write(&hf);
    hf.WriteContainer(BaseContainer());
  });
  EXPECT_TRUE(hfbytes::SameBytes(expected, WriteValue(fresh)));
  EXPECT_TRUE(RoundTripsExactly(fresh));
}

TEST(ElementGroup, FilledValueRoundTripsAndLevelZeroKeepsDefaults) {
  GeData value = GeData::OfType(CUSTOMDATATYPE_ELEMENTGROUP);
  auto* d = Payload<ElementGroupData>(value, CUSTOMDATATYPE_ELEMENTGROUP);
  d->AddGroup(1, GeData(String("g")), 2, 3);
  d->AddItem(0, 9, GeData(Int32(4)), ELEMENTITEM_SPAN_INT32);
  ElementGroupSlot slot{2, Vector(0.5, 0, 1)};
  // The group starts with two items, so the one added above has index 2.
  d->SetItemSlots(0, 2, &slot, &slot);
  d->SetPair(1, 2);
  BaseSelect sel;
  sel.SetSingleRange(0, 2);
  d->SetSelection1(&sel);
  d->GetContainer()->SetInt32(8, 8);
  const Bytes items = WriteValue(value);
  const GeData back = ReadValue(items);
  ASSERT_EQ(back.GetType(), CUSTOMDATATYPE_ELEMENTGROUP);
  // The change counter is not stored, so the value read differs from the original only by it.
  const CustomDataTypeHandlers* h = HandlersOf(CUSTOMDATATYPE_ELEMENTGROUP);
  // The edits above raised the counter of the original, which is enough for a result of 1 although
  // both values write the same bytes.
  EXPECT_EQ(h->CompareData(d, Payload<ElementGroupData>(back, CUSTOMDATATYPE_ELEMENTGROUP)), 1);
  EXPECT_TRUE(hfbytes::SameBytes(items, WriteValue(back)));
  // Copying in memory does take the counter along, unlike the file form, so the copy compares as
  // equal.
  GeData copy = value;
  EXPECT_EQ(h->CompareData(d, Payload<ElementGroupData>(copy, CUSTOMDATATYPE_ELEMENTGROUP)), 0);
  EXPECT_EQ(h->CompareData(d, nullptr), 0);

  // Level 0: the groups only; settings 8 to 11, pair lists, link and container stay default.
  const GeData zero = ReadValue(ValueItems(1019660, 0, [](HyperFile& hf) {
    hf.WriteInt32(1);
    hf.WriteInt32(5);
    for (int i = 0; i < 3; ++i) hf.WriteInt32(i);
    for (int i = 0; i < 3; ++i) hf.WriteVector(Vector(1, 1, 1));
    // Writes 3, 4, 5 and 6. The 4 goes to setting 5, the 5 to setting 7 and the 6 to setting 6,
    // which the checks on settings 5 and 6 rely on.
    for (int i = 0; i < 4; ++i) hf.WriteInt32(3 + i);
    SegmentedSelect none;
    hf.WriteSegmentedSelect(none);
    hf.WriteSegmentedSelect(none);
    // The record of the single group that the count at the top announces; at level 0 the data ends
    // with it.
    hf.WriteInt32(4);
    hf.WriteInt32(0);
    hf.WriteVector(Vector());
    hf.WriteVector(Vector());
    hf.WriteInt32(-1);
    hf.WriteInt32(-1);
    hf.WriteReal(0.0);
    GeData().Write(&hf);
    hf.WriteInt32(0);
  }));
  const auto* z = Payload<ElementGroupData>(zero, CUSTOMDATATYPE_ELEMENTGROUP);
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->GetGroupCount(), 1);
  EXPECT_EQ(z->GetFlags(), 5);
  EXPECT_EQ(z->GetSetting(5), 4);
  EXPECT_EQ(z->GetSetting(6), 6) << "setting 7 is stored before setting 6";
  for (Int32 n = 8; n <= 11; ++n) EXPECT_EQ(z->GetSetting(n), -1) << n;
  EXPECT_EQ(z->GetPairCount(false), 0);
  EXPECT_EQ(z->GetLink()->GetLink(), nullptr);
}

TEST(ElementGroup, EqualContentWithDifferentCountersDiffers) {
  const CustomDataTypeHandlers* h = HandlersOf(CUSTOMDATATYPE_ELEMENTGROUP);
  GroupPtr a(ElementGroupData::Alloc()), b(ElementGroupData::Alloc());
  a->AddGroup(1, GeData(), 1, 0);
  b->AddGroup(1, GeData(), 1, 0);
  EXPECT_EQ(h->CompareData(a.get(), b.get()), 0);
  // Adding the group set both counters to 1. Two calls take b to 3 and one takes a to 2, while the
  // flags stay 0 in both. The result 1 only says that they differ: here the smaller counter is on
  // the left.
  b->ChangeFlags(0, 1);
  b->ChangeFlags(0, 1);
  a->ChangeFlags(0, 1);
  EXPECT_EQ(h->CompareData(a.get(), b.get()), 1);
}

TEST(ElementGroup, CountsBeyondTheFileAreRefused) {
  // Only the head is written, so no group record follows. A negative count and one far beyond the
  // data must both leave an error and no value, rather than a partly read group list.
  for (Int32 groups : {-1, 1000000}) {
    // Declared inside the loop so that an error from the first count cannot satisfy the check for
    // the second.
    Int32 error = 0;
    const GeData bad = ReadValue(ValueItems(1019660, 3, [&](HyperFile& hf) { WriteDefaultHead(hf, groups); }), &error);
    EXPECT_EQ(bad.GetType(), GeDataType::Nil) << groups;
    EXPECT_NE(error, 0) << groups;
  }
}

}  // namespace
}  // namespace cdt
