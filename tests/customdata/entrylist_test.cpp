// Entry lists and selection entry lists: editing, selections, the handler sets and file forms.
#include <gtest/gtest.h>

#include <vector>

#include "c4d_baseselect.h"
#include "c4d_entrylist.h"
#include "c4d_link.h"
#include "customdata_fixture.h"
#include "memory_testing.h"

namespace cdt {
namespace {

// Exercises both list kinds in three ways: direct editing calls, the registered handler set, and
// the file form, where written bytes are compared with a hand-built stream and then read back.
// Fill gives the entries keys from 10 and values from 100, so an entry's key and value both tell
// its original index. The two Selected helpers turn a selection into a plain vector of indices
// that the checks can compare in one step. File tests reach the list through the payload of a
// GeData, so edits made through that pointer show up when the value is written.
std::vector<Int32> Selected(const BaseSelect& s) {
  std::vector<Int32> out;
  for (Int32 r = 0; r < s.GetSegmentCount(); ++r) {
    Int32 a = 0, b = 0;
    s.GetRange(r, a, b);
    // Ranges include both ends, so a range 1..2 gives 1 and 2.
    for (Int32 e = a; e <= b; ++e) out.push_back(e);
  }
  return out;
}

// Asks the list to fill a local BaseSelect, then lets the other overload flatten it.
std::vector<Int32> Selected(const SelectionEntryListData& list) {
  BaseSelect s;
  list.GetSelection(&s);
  return Selected(s);
}

// A failed ASSERT in here returns from Fill alone, so the calling test carries on with a shorter
// list. Calling it on a list that already has entries appends the same keys again.
template <typename List>
void Fill(List& list, Int32 n) {
  for (Int32 i = 0; i < n; ++i) ASSERT_TRUE(list.AddEntry(10 + i, String("e"), GeData(Int32(100 + i))));
}

TEST(EntryList, EditingByKeyAndIndex) {
  EntryListData list;
  Fill(list, 3);
  // Keys need not be unique: this second entry with key 11 is accepted and lands at index 3.
  ASSERT_TRUE(list.AddEntry(11, String("dup"), GeData(Float(1.5))));
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_TRUE(list.SetEntry(11, String("one"), GeData(Int32(7))));
  EXPECT_EQ(list.GetValue(1), GeData(Int32(7))) << "the first entry with the key";
  EXPECT_EQ(list.GetValue(3), GeData(Float(1.5)));
  // Setting by a key that is absent fails and adds nothing.
  EXPECT_FALSE(list.SetEntry(99, String(), GeData()));
  // Four entries mean indices 0 to 3, so 4 is the first one outside. Getters answer it with a nil
  // value, an empty name or key 0.
  EXPECT_EQ(list.GetValue(4).GetType(), GeDataType::Nil);
  EXPECT_FALSE(list.GetName(-1).Content());
  EXPECT_EQ(list.GetKey(4), 0);
  // Works by index, so it reaches the duplicate that SetEntry passes over. The keys are now 10,
  // 11, 12, 13, which makes the removals below unambiguous.
  list.SetKey(3, 13);
  EXPECT_EQ(list.GetKey(3), 13);
  // An index outside the list is not taken over; the selection stays at none.
  list.SetSelected(4);
  EXPECT_EQ(list.GetSelected(), -1);

  // Removing below the selected entry lowers the index; removing it clears it.
  list.SetSelected(2);
  // Key 10 sits at index 0, so the selected entry, key 12, moves from index 2 to 1.
  list.RemoveEntry(10);
  EXPECT_EQ(list.GetSelected(), 1);
  EXPECT_EQ(list.GetKey(0), 11);
  list.RemoveEntry(12);
  EXPECT_EQ(list.GetSelected(), -1);
  // Removing an unknown key changes nothing: keys 11 and 13 remain.
  list.RemoveEntry(77);
  EXPECT_EQ(list.GetCount(), 2);
}

TEST(EntryList, FileFormAndRoundTrip) {
  GeData fresh = GeData::OfType(CUSTOMDATATYPE_ENTRYLIST);
  ASSERT_EQ(fresh.GetType(), CUSTOMDATATYPE_ENTRYLIST);
  // An empty list is written as three numbers: entry count, selected index (-1 for none) and
  // flags.
  EXPECT_TRUE(hfbytes::SameBytes(ValueItems(1018397, 0, [](HyperFile& hf) {
                                   hf.WriteInt32(0);
                                   hf.WriteInt32(-1);
                                   hf.WriteInt32(0);
                                 }),
                                 WriteValue(fresh)));

  auto* list = Payload<EntryListData>(fresh, CUSTOMDATATYPE_ENTRYLIST);
  list->AddEntry(5, String("five"), GeData(String("v")));
  list->SetSelected(0);
  list->SetFlags(6);
  // Entry values are not written one by one but gathered in a container, here under id 0 for the
  // single entry. That container precedes the name and key in the stream.
  BaseContainer holder;
  holder.SetData(0, GeData(String("v")));
  EXPECT_TRUE(hfbytes::SameBytes(ValueItems(1018397, 0,
                                            [&](HyperFile& hf) {
                                              hf.WriteInt32(1);
                                              hf.WriteInt32(0);
                                              hf.WriteInt32(6);
                                              hf.WriteContainer(holder);
                                              hf.WriteString(String("five"));
                                              hf.WriteInt32(5);
                                            }),
                                 WriteValue(fresh)));
  EXPECT_TRUE(RoundTripsExactly(fresh));

  Int32 error = 0;
  // The count promises a hundred million entries but the chunk ends after the header. The read has
  // to report an error and give nil, not a partly filled list.
  const GeData bad = ReadValue(ValueItems(1018397, 0, [](HyperFile& hf) {
    hf.WriteInt32(100000000);
    hf.WriteInt32(0);
    hf.WriteInt32(0);
  }), &error);
  EXPECT_EQ(bad.GetType(), GeDataType::Nil);
  EXPECT_NE(error, 0);
}

TEST(EntryList, CopyOfAnEmptyListKeepsTheOtherFields) {
  const CustomDataTypeHandlers* h = HandlersOf(CUSTOMDATATYPE_ENTRYLIST);
  EntryListData full, empty;
  Fill(full, 3);
  full.SetSelected(2);
  full.SetFlags(4);
  // A null second list compares as 0, the same answer as for equal lists. The entry tree and node
  // link list handlers answer 1 here.
  EXPECT_EQ(h->CompareData(&full, nullptr), 0);
  EXPECT_EQ(h->CompareData(&full, &empty), 1);
  // The source comes first and the destination second. An empty source removes the destination's
  // entries but leaves its selected index and flags, so the index 2 survives with no entry behind
  // it.
  ASSERT_TRUE(h->CopyData(&empty, &full, nullptr));
  EXPECT_EQ(full.GetCount(), 0);
  EXPECT_EQ(full.GetSelected(), 2);
  EXPECT_EQ(full.GetFlags(), 4);
  // With entries in the source again, the copy carries all the compared fields over and the lists
  // become equal.
  Fill(full, 2);
  ASSERT_TRUE(h->CopyData(&full, &empty, nullptr));
  EXPECT_EQ(h->CompareData(&full, &empty), 0);
  // The name of one entry is the sole difference here, so the comparison has to look at names.
  empty.SetName(1, String("x"));
  EXPECT_EQ(h->CompareData(&full, &empty), 1);
}

TEST(SelectionEntryList, SelectingOneOrSeveral) {
  SelectionEntryListData* list = SelectionEntryListData::Alloc();
  ASSERT_NE(list, nullptr);
  Fill(*list, 4);
  list->SetSelected(1);
  // Without flag 2 a new selection replaces the old one, so 1 is dropped.
  list->SetSelected(3);
  EXPECT_EQ(Selected(*list), (std::vector<Int32>{3}));
  EXPECT_EQ(list->GetSelected(), 3);
  // With flag 2 set, selecting adds to what is already selected: 3 stays and 0 joins it.
  list->SetFlags(2);
  list->SetSelected(0);
  EXPECT_EQ(Selected(*list), (std::vector<Int32>{0, 3}));
  // Out of range, so the current index and the selection stay as they were.
  list->SetSelected(9);
  EXPECT_EQ(list->GetSelected(), 0);
  // Receives keys instead of indices: entries 0 and 3 carry keys 10 and 13.
  BaseSelect keys;
  list->GetSelectedKeys(&keys);
  EXPECT_EQ(Selected(keys), (std::vector<Int32>{10, 13}));
  // Outside the list this kind answers -1, where the plain entry list answers 0.
  EXPECT_EQ(list->GetKey(4), -1);
  EXPECT_EQ(list->FindKey(12), 2);

  // Removing entry 1 moves the selection of entry 3 down to 2; removing a selected entry drops it.
  list->RemoveEntry(11);
  EXPECT_EQ(Selected(*list), (std::vector<Int32>{0, 2}));
  // The keys are 10, 12, 13 with 0 and 2 selected. Dropping entry 0 shifts the other selected
  // entry from 2 to 1.
  list->RemoveEntry(10);
  EXPECT_EQ(Selected(*list), (std::vector<Int32>{1}));
  // The current index pointed at the removed entry and is cleared; the entry still selected is not
  // promoted in its place.
  EXPECT_EQ(list->GetSelected(), -1);
  // Clears the whole selection, even while flag 2 makes other calls add to it.
  list->SetSelected(-1);
  EXPECT_TRUE(Selected(*list).empty());
  list->Clear();
  EXPECT_EQ(list->GetCount(), 0);
  // Takes the pointer by reference and resets it to null.
  SelectionEntryListData::Free(list);
  EXPECT_EQ(list, nullptr);
}

// Appending moves the entries into ever larger blocks (room for 16, 32, 64, then 112 entries):
// every entry keeps its fields and its selection, the file form carries them all, and every block
// given up on the way is released.
TEST(SelectionEntryList, GrowingKeepsEveryEntryAndReleasesTheOldBlocks) {
  // More than 64, so the 65th entry forces the last of the three moves, into the block for 112.
  constexpr Int32 kCount = 70;
  // Counting starts before the first allocation, and the inner scope destroys both values before
  // the balance is read. Otherwise live blocks would show up as a surplus.
  SetMemoryBlockCounting(true);
  {
    GeData value = GeData::OfType(CUSTOMDATATYPE_SELECTIONENTRYLIST);
    auto* list = Payload<SelectionEntryListData>(value, CUSTOMDATATYPE_SELECTIONENTRYLIST);
    ASSERT_NE(list, nullptr);
    list->SetFlags(2);
    for (Int32 i = 0; i < kCount; ++i) {
      // Quarters are exact in binary floating point, so the values can be compared for equality
      // later.
      ASSERT_TRUE(list->AddEntry(1000 + i, String("entry ") + String::FromInt32(i), GeData(Float(i) / 4)));
      list->SetExtra(i, -i);
      if (i % 16 == 3) list->SetSelected(i);  // selected before the block moves on
    }
    const std::vector<Int32> selected{3, 19, 35, 51, 67};
    const GeData back = ReadValue(WriteValue(value));
    const auto* read = Payload<SelectionEntryListData>(back, CUSTOMDATATYPE_SELECTIONENTRYLIST);
    ASSERT_NE(read, nullptr);
    // The grown list and the one read back must pass the same checks. The cast gives both pointers
    // one type, as the initializer list requires.
    for (const SelectionEntryListData* l : {static_cast<const SelectionEntryListData*>(list), read}) {
      ASSERT_EQ(l->GetCount(), kCount);
      for (Int32 i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l->GetKey(i), 1000 + i);
        EXPECT_TRUE(l->GetName(i) == String("entry ") + String::FromInt32(i));
        EXPECT_EQ(l->GetValue(i).GetFloat(), Float(i) / 4);
        EXPECT_EQ(l->GetExtra(i), -i);
      }
      EXPECT_EQ(Selected(*l), selected);
    }
  }
  EXPECT_EQ(GetMemoryBlockBalance(), 0);
  SetMemoryBlockCounting(false);
}

TEST(SelectionEntryList, GivenSelectionsAreKeptInsideTheList) {
  SelectionEntryListData list;
  Fill(list, 3);
  // Three entries allow indices 0 to 2. The single index 7 is pulled back to the last entry, 1..5
  // is cut to 1 and 2, and 4..9 lies wholly outside and selects nothing.
  struct Case {
    Int32 first, last;
    std::vector<Int32> expected;
  } cases[] = {
      {7, 7, {2}}, {3, 3, {2}}, {1, 5, {1, 2}}, {0, 1, {0, 1}}, {4, 9, {}},
  };
  for (const Case& c : cases) {
    BaseSelect given;
    ASSERT_TRUE(given.SetSingleRange(c.first, c.last));
    list.SetSelection(&given);
    EXPECT_EQ(Selected(list), c.expected) << c.first << ".." << c.last;
    // The current index follows the lowest selected entry, or is -1 when nothing is left.
    EXPECT_EQ(list.GetSelected(), c.expected.empty() ? -1 : c.expected.front());
  }
  BaseSelect none;
  list.SetSelection(&none);
  EXPECT_TRUE(Selected(list).empty());
  EXPECT_EQ(list.GetSelected(), -1);
  // Gives the null call below something to clear.
  list.SetSelected(1);
  list.SetSelection(nullptr);
  EXPECT_EQ(list.GetSelected(), -1);
}

TEST(SelectionEntryList, FileFormLevelsAndRoundTrip) {
  GeData fresh = GeData::OfType(CUSTOMDATATYPE_SELECTIONENTRYLIST);
  ASSERT_EQ(fresh.GetType(), CUSTOMDATATYPE_SELECTIONENTRYLIST);
  BaseSelect empty;
  BaseLink noLink;
  // Level 1 starts with the plain list's header, then adds the selection, a link, a container and
  // four stored values that default to -1.
  const Bytes expected = ValueItems(1019655, 1, [&](HyperFile& hf) {
    hf.WriteInt32(0);
    hf.WriteInt32(-1);
    hf.WriteInt32(0);
    empty.Write(&hf);
    noLink.Write(&hf);
    hf.WriteContainer(BaseContainer());
    for (int i = 0; i < 4; ++i) hf.WriteInt32(-1);
  });
  EXPECT_TRUE(hfbytes::SameBytes(expected, WriteValue(fresh)));

  auto* list = Payload<SelectionEntryListData>(fresh, CUSTOMDATATYPE_SELECTIONENTRYLIST);
  Fill(*list, 3);
  list->SetExtra(1, 44);
  list->SetSelected(2);
  list->GetContainer()->SetInt32(3, 4);
  list->SetStoredValue(2, 8);
  EXPECT_TRUE(RoundTripsExactly(fresh));

  // A level-0 chunk ends after the entries and keeps the defaults.
  const GeData zero = ReadValue(ValueItems(1019655, 0, [&](HyperFile& hf) {
    hf.WriteInt32(0);
    hf.WriteInt32(-1);
    hf.WriteInt32(0);
    empty.Write(&hf);
  }));
  const auto* z = Payload<SelectionEntryListData>(zero, CUSTOMDATATYPE_SELECTIONENTRYLIST);
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->GetLink()->GetLink(), nullptr);
  for (Int32 i = 0; i < 4; ++i) EXPECT_EQ(z->GetStoredValue(i), -1);

  const CustomDataTypeHandlers* h = HandlersOf(CUSTOMDATATYPE_SELECTIONENTRYLIST);
  // Copying the value gives the copy a list of its own, so the edits through c below leave the
  // original alone.
  GeData copy = fresh;
  auto* c = Payload<SelectionEntryListData>(copy, CUSTOMDATATYPE_SELECTIONENTRYLIST);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(h->CompareData(list, c), 0);
  EXPECT_EQ(c->GetExtra(1), 44);
  c->SetStoredValue(0, 1);
  EXPECT_EQ(h->CompareData(list, c), 1);
  // Puts the default back, so that the selection is the one difference in the last comparison.
  c->SetStoredValue(0, -1);
  c->SetSelected(0);
  EXPECT_EQ(h->CompareData(list, c), 1);
}

}  // namespace
}  // namespace cdt
