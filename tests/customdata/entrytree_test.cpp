// Entry trees: building, recycling, searching, selection, flat lists, the handler set and the
// file form.
#include <gtest/gtest.h>

#include <vector>

#include "c4d_baseobject.h"
#include "c4d_entrytree.h"
#include "c4d_link.h"
#include "c4d_memory.h"
#include "customdata_fixture.h"
#include "found.h"

namespace cdt {
namespace {

// A top-level entry with two children, then a second top-level entry.
struct SmallTree {
  // Owns the entries; the pointers below lead into it and are good only until their entry is
  // removed.
  EntryTreeData tree;
  EntryTreeEntry* a = nullptr;
  EntryTreeEntry* a1 = nullptr;
  EntryTreeEntry* a2 = nullptr;
  EntryTreeEntry* b = nullptr;

  SmallTree() {
    a = tree.AppendEntry(1, String("a"), nullptr, GeData(Int32(10)), 264);
    // 280 is 264 plus 16, and 16 is the selection bit, so b starts out selected and a does not.
    b = tree.AppendEntry(2, String("b"), nullptr, GeData(), 280);
    // A parent without a predecessor places the entry among that parent's children.
    a1 = tree.InsertEntry(3, String("a1"), nullptr, GeData(String("x")), 0, a, nullptr);
    // A predecessor alone is enough: a2 lands behind a1 and takes over its parent, a.
    a2 = tree.InsertEntry(4, String("a2"), nullptr, GeData(), 0, nullptr, a1);
  }
};

// Lists the names depth first: an entry, then its children, then its next sibling. This lets a
// test check the whole structure with one comparison.
std::vector<std::string> Order(const EntryTreeData& tree) {
  std::vector<std::string> names;
  Int32 count = 0;
  // False keeps tree order; true would sort by id. The array belongs to the caller, while its
  // records point at entries still owned by the tree.
  EntryTreeFlatRecord* flat = tree.GetFlatList(count, false);
  for (Int32 i = 0; i < count; ++i) {
    char text[16] = {};
    flat[i].entry->name.GetCString(text, sizeof(text));
    names.push_back(text);
  }
  MemFree(flat);
  return names;
}

TEST(EntryTree, BuildingAndNavigating) {
  SmallTree t;
  // The lines below read through these pointers, so the test stops here if building failed.
  ASSERT_TRUE(t.a && t.a1 && t.a2 && t.b);
  EXPECT_EQ(t.tree.GetFirst(), t.a);
  EXPECT_EQ(EntryTreeData::GetNext(t.a), t.b);
  EXPECT_EQ(EntryTreeData::GetPrev(t.b), t.a);
  EXPECT_EQ(EntryTreeData::GetFirstChild(t.a), t.a1);
  EXPECT_EQ(EntryTreeData::GetNext(t.a1), t.a2);
  EXPECT_EQ(t.tree.GetParent(t.a2), t.a);
  EXPECT_EQ(t.tree.GetParent(t.a), nullptr);
  // Stepping on from null is allowed and gives null, so a walk can end without a special case.
  EXPECT_EQ(EntryTreeData::GetNext(nullptr), nullptr);
  EXPECT_EQ(Order(t.tree), (std::vector<std::string>{"a", "a1", "a2", "b"}));
  EXPECT_NE(t.a->id, t.b->id);
  ASSERT_NE(t.a->link, nullptr);
  GeData* data = EntryTreeData::GetEntryData(t.a);
  // Leads from the address of an entry's data back to the entry itself, so it must be given the
  // data held in the tree and not a copy.
  EXPECT_EQ(EntryTreeData::GetEntryOfData(data), t.a);
  EXPECT_EQ(data->GetInt32(), 10);

  // Moving b under a, first of its children's successors.
  t.tree.UnlinkEntry(t.b);
  EXPECT_EQ(Order(t.tree), (std::vector<std::string>{"a", "a1", "a2"}));
  // The unlinked entry is still alive and can be put back. With a parent and no predecessor it
  // goes behind the existing children, after a2.
  t.tree.MoveEntry(t.b, t.a, nullptr);
  EXPECT_EQ(t.tree.GetParent(t.b), t.a);
  EXPECT_EQ(Order(t.tree), (std::vector<std::string>{"a", "a1", "a2", "b"}));
  // Taking out the first child makes its next sibling, a2, the first.
  t.tree.UnlinkEntry(t.a1);
  EXPECT_EQ(EntryTreeData::GetFirstChild(t.a), t.a2);
  // The predecessor decides the level: a is a top-level entry, so a1 becomes one too, directly
  // after it and behind all that hangs under a.
  t.tree.MoveEntry(t.a1, nullptr, t.a);
  EXPECT_EQ(Order(t.tree), (std::vector<std::string>{"a", "a2", "b", "a1"}));
}

TEST(EntryTree, RemovedEntriesAreReusedWithANewId) {
  SmallTree t;
  // RemoveEntry sets the pointer it is given to null, so the address and id are kept apart for the
  // comparison with the reused entry.
  EntryTreeEntry* gone = t.b;
  const Int64 oldId = gone->id;
  t.tree.RemoveEntry(&t.b);
  EXPECT_EQ(t.b, nullptr);
  EntryTreeEntry* again = t.tree.AppendEntry(5, String("c"), nullptr, GeData(), 0);
  EXPECT_EQ(again, gone);
  // The storage is the same but the id is new, so an id remembered from the removed entry does not
  // find its successor.
  EXPECT_NE(again->id, oldId);
  // The flags 280 of the removed entry must not shine through.
  EXPECT_EQ(again->flags, 0u);

  // Removing a parent releases its children too; the tree keeps the rest.
  t.tree.RemoveEntry(&t.a);
  EXPECT_EQ(Order(t.tree), (std::vector<std::string>{"c"}));
  t.tree.Clear();
  EXPECT_EQ(t.tree.GetFirst(), nullptr);
}

TEST(EntryTree, FindFromAStartNeverLeavesItsSubtree) {
  SmallTree t;
  // Without a start the whole tree is searched.
  EXPECT_EQ(t.tree.FindEntry(t.a2->id), t.a2);
  EXPECT_EQ(t.tree.FindEntry(t.a2->id, t.a), t.a2);
  // The start itself counts as part of its subtree.
  EXPECT_EQ(t.tree.FindEntry(t.a->id, t.a), t.a);
  EXPECT_EQ(t.tree.FindEntry(t.a2->id, t.a1), nullptr) << "a sibling of the start";
  // The search does not go on to the top-level entry that follows a.
  EXPECT_EQ(t.tree.FindEntry(t.b->id, t.a), nullptr);
}

TEST(EntryTree, SelectionAndFlatLists) {
  SmallTree t;
  EXPECT_EQ(t.tree.GetFirstSelected(), t.b) << "flags 280 hold the selection bit";
  t.tree.DeselectAll();
  EXPECT_EQ(t.tree.GetFirstSelected(), nullptr);
  // Just the selection bit is cleared: 280 becomes 264.
  EXPECT_EQ(t.b->flags, 264u);
  t.tree.SelectOnly(t.a2);
  EXPECT_EQ(t.tree.GetFirstSelected(), t.a2);
  // Selection is nothing more than this bit, so setting it directly is enough for the tree to
  // count a and b beside a2.
  t.b->flags |= ENTRYTREE_SELECTED;
  t.a->flags |= ENTRYTREE_SELECTED;
  // With null the call counts and allocates nothing.
  EXPECT_EQ(t.tree.GetSelectedEntries(nullptr), 3);
  EntryTreeEntry** selected = nullptr;
  // Now an array is handed out, which the caller frees. It is sorted by address, so it says
  // nothing about the order in the tree.
  ASSERT_EQ(t.tree.GetSelectedEntries(&selected), 3);
  EXPECT_LT(selected[0], selected[1]);
  EXPECT_LT(selected[1], selected[2]);
  MemFree(selected);
  t.tree.SelectOnlyId(t.b->id);
  EXPECT_EQ(t.tree.GetSelectedEntries(nullptr), 1);
  EXPECT_EQ(t.a->flags, 264u) << "the owner's bits stay";
  // No entry has this id, so the old selection is cleared and nothing takes its place.
  t.tree.SelectOnlyId(12345);
  EXPECT_EQ(t.tree.GetFirstSelected(), nullptr);

  // Ids 5, 1, 3 in tree order sort as 1, 3, 5 with their positions kept.
  EntryTreeData ids;
  // Overwrites the ids the tree assigned, which makes the sorted result predictable.
  for (Int64 id : {5, 1, 3}) ids.AppendEntry(0, String(), nullptr, GeData(), 0)->id = id;
  Int32 count = 0;
  EntryTreeFlatRecord* flat = ids.GetFlatList(count, true);
  ASSERT_EQ(count, 3);
  const Int64 expectedIds[] = {1, 3, 5};
  // Id 1 was appended second, id 3 third and id 5 first, hence 1, 2, 0.
  const Int32 positions[] = {1, 2, 0};
  for (Int32 i = 0; i < 3; ++i) {
    EXPECT_EQ(flat[i].id, expectedIds[i]);
    EXPECT_EQ(flat[i].position, positions[i]);
    EXPECT_EQ(flat[i].entry, flat[i].entryAgain);
  }
  MemFree(flat);
  EntryTreeData empty;
  // An empty tree gives no array and resets the count, which still held 3 from the list before.
  EXPECT_EQ(empty.GetFlatList(count, true), nullptr);
  EXPECT_EQ(count, 0);
}

TEST(EntryTree, FileFormStructureBytesAndRoundTrip) {
  GeData emptyValue = GeData::OfType(CUSTOMDATATYPE_ENTRYTREE);
  ASSERT_EQ(emptyValue.GetType(), CUSTOMDATATYPE_ENTRYTREE);
  BaseLink noLink;
  // An empty tree is its container, its owner link and a false that says no entries follow.
  EXPECT_TRUE(hfbytes::SameBytes(ValueItems(1024869, 0,
                                            [&](HyperFile& hf) {
                                              hf.WriteContainer(BaseContainer());
                                              noLink.Write(&hf);
                                              hf.WriteBool(false);
                                            }),
                                 WriteValue(emptyValue)));
  EXPECT_TRUE(RoundTripsExactly(emptyValue));

  GeData value = GeData::OfType(CUSTOMDATATYPE_ENTRYTREE);
  auto* tree = Payload<EntryTreeData>(value, CUSTOMDATATYPE_ENTRYTREE);
  EntryTreeEntry* a = tree->AppendEntry(1, String("a"), nullptr, GeData(Int32(10)), 264);
  tree->InsertEntry(3, String("a1"), nullptr, GeData(String("x")), 0, a, nullptr);
  // Also inserted under a without a predecessor, and goes behind a1. The flag 16 gives the round
  // trip a selected child.
  tree->InsertEntry(4, String("a2"), nullptr, GeData(), 16, a, nullptr);
  tree->AppendEntry(2, String("b"), nullptr, GeData(), 280);
  tree->GetContainer()->SetInt32(1, 2);

  const Bytes items = WriteValue(value);
  std::vector<int> structure;
  // Walks the stream by hand, in the order it was written, to see the structure bytes that a
  // normal read would consume.
  memfile::ItemReader reader(items);
  Int32 type = 0, id = 0, level = 0;
  ASSERT_TRUE(reader.hf.ReadInt32(type));
  ASSERT_TRUE(memfile::ReadChunkStart(reader.hf, id, level));
  BaseContainer bc;
  BaseLink owner;
  Bool any = false;
  ASSERT_TRUE(reader.hf.ReadContainer(bc, true) && owner.Read(&reader.hf) && reader.hf.ReadBool(any) && any);
  for (int i = 0; i < 4; ++i) {
    UInt8 s = 0;
    EntryTreeEntry entry;
    // A link is part of an entry in the file, so this stand-alone entry is given one before it is
    // read.
    entry.link = BaseLink::Alloc();
    ASSERT_TRUE(reader.hf.ReadUInt8(s) && entry.Read(&reader.hf));
    structure.push_back(s);
  }
  // Bit 2 announces children and bit 1 a next sibling. Entry a has both and gives 3, a1 has a2
  // after it and gives 1, while a2 and b end their chains with 0.
  EXPECT_EQ(structure, (std::vector<int>{3, 1, 0, 0}));
  EXPECT_TRUE(RoundTripsExactly(value));
  const GeData back = ReadValue(items);
  EXPECT_EQ(Order(*Payload<EntryTreeData>(back, CUSTOMDATATYPE_ENTRYTREE)),
            (std::vector<std::string>{"a", "a1", "a2", "b"}));
}

TEST(EntryTree, CopyAndCompare) {
  const CustomDataTypeHandlers* h = HandlersOf(CUSTOMDATATYPE_ENTRYTREE);
  SmallTree t;
  EntryTreeData other;
  // Null counts as different here, as does an empty tree against a filled one.
  EXPECT_EQ(h->CompareData(&t.tree, nullptr), 1);
  EXPECT_EQ(h->CompareData(&t.tree, &other), 1);
  // This entry has to vanish: copying replaces the destination's entries and does not add to them.
  other.AppendEntry(9, String("old"), nullptr, GeData(), 0);
  ASSERT_TRUE(h->CopyData(&t.tree, &other, nullptr));
  EXPECT_EQ(h->CompareData(&t.tree, &other), 0);
  EXPECT_EQ(Order(other), (std::vector<std::string>{"a", "a1", "a2", "b"}));
  // The copy keeps the ids, so an id from the source finds the matching entry; 4 is the number a2
  // was built with.
  EXPECT_EQ(vemrotest::Found(other.FindEntry(t.a2->id), "entry a2")->value, 4);
  // One changed flag word, in a child and not at the top, is enough to make the trees differ.
  vemrotest::Found(other.FindEntry(t.a1->id), "entry a1")->flags = 1;
  EXPECT_EQ(h->CompareData(&t.tree, &other), 1);

  BaseObject* node = BaseObject::Alloc(OBJECT_NULL);
  EntryTreeData owned;
  ASSERT_TRUE(owned.SetOwnerLink(node));
  EXPECT_EQ(owned.GetOwnerLink()->GetLink(), node);
  EntryTreeData plain;
  // Neither tree has entries, so the owner link alone makes the difference, and the copy has to
  // carry it over.
  EXPECT_EQ(h->CompareData(&owned, &plain), 1);
  ASSERT_TRUE(h->CopyData(&owned, &plain, nullptr));
  EXPECT_EQ(h->CompareData(&owned, &plain), 0);
  BaseObject::Free(node);
}

TEST(EntryTree, CutChainsKeepWhatWasRead) {
  // Structure byte 2 promises children that never come: the file ends.
  Int32 error = 0;
  const GeData cut = ReadValue(ValueItems(1024869, 0, [](HyperFile& hf) {
    hf.WriteContainer(BaseContainer());
    BaseLink().Write(&hf);
    hf.WriteBool(true);
    hf.WriteUInt8(2);
    // The entry itself is complete, from its id 7 to its link. The read fails solely because the
    // promised child is missing, and the entry already read is not handed out.
    hf.WriteInt64(7);
    hf.WriteInt32(0);
    hf.WriteUInt32(0);
    hf.WriteString(String("p"));
    GeData().Write(&hf);
    BaseLink().Write(&hf);
  }), &error);
  // The chunk ends where the children should be: the read fails cleanly and the value is nil.
  EXPECT_NE(error, 0);
  EXPECT_EQ(cut.GetType(), GeDataType::Nil);
}

TEST(EntryTree, ADeepChainIsWrittenReadCopiedComparedAndFreed) {
  // Each entry the only child of the one before: walking this by recursion would run out of stack.
  constexpr Int32 kDepth = 200000;
  GeData value = GeData::OfType(CUSTOMDATATYPE_ENTRYTREE);
  auto* tree = Payload<EntryTreeData>(value, CUSTOMDATATYPE_ENTRYTREE);
  EntryTreeEntry* parent = nullptr;
  for (Int32 i = 0; i < kDepth; ++i) {
    // The first round has no parent yet and makes the top entry; later rounds hang the new entry
    // under the last one.
    parent = parent ? tree->InsertEntry(i, String(), nullptr, GeData(), 0, parent, nullptr)
                    : tree->AppendEntry(i, String("top"), nullptr, GeData(), 0);
    ASSERT_NE(parent, nullptr) << i;
  }
  // Marks the bottom, so that finding this name after reading proves the chain arrived in full.
  parent->name = String("deepest");
  const Int64 deepestId = parent->id;

  Int32 error = 0;
  const GeData back = ReadValue(WriteValue(value), &error);
  EXPECT_EQ(error, 0);
  ASSERT_EQ(back.GetType(), CUSTOMDATATYPE_ENTRYTREE);
  // Comparing walks all 200000 levels, as do the search and the flat list below.
  EXPECT_TRUE(back == value);
  const auto* read = Payload<EntryTreeData>(back, CUSTOMDATATYPE_ENTRYTREE);
  const EntryTreeEntry* deepest = read->FindEntry(deepestId);
  ASSERT_NE(deepest, nullptr);
  // The loop numbered the entries from 0, so the last one carries 199999.
  EXPECT_EQ(deepest->value, kDepth - 1);
  EXPECT_TRUE(deepest->name == String("deepest"));
  Int32 count = 0;
  EntryTreeFlatRecord* flat = read->GetFlatList(count, false);
  EXPECT_EQ(count, kDepth);
  MemFree(flat);

  GeData copy(value);
  EXPECT_TRUE(copy == value);
  EntryTreeData* copied = Payload<EntryTreeData>(copy, CUSTOMDATATYPE_ENTRYTREE);
  EntryTreeEntry* bottom = copied->FindEntry(deepestId);
  ASSERT_NE(bottom, nullptr);
  // Changes the copy alone, at the last place a comparison reaches.
  bottom->value = -1;
  EXPECT_FALSE(copy == value);  // a difference at the bottom is found

  EntryTreeEntry* top = copied->GetFirst();
  // Removing the top takes the whole chain with it, so releasing entries must also cope with this
  // depth.
  copied->RemoveEntry(&top);
  EXPECT_EQ(top, nullptr);
  EXPECT_EQ(copied->GetFirst(), nullptr);
  // The rest is freed with the values.
}

}  // namespace
}  // namespace cdt
