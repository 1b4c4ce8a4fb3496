// User data, link entries and parameter value lists of the named node.
#include <gtest/gtest.h>

#include <limits>

#include "c4d_link.h"
#include "c4d_linkentry.h"
#include "c4d_paramlist.h"
#include "c4d_userdata.h"
#include "node_fixture.h"

namespace nodetest {
namespace {

TEST(UserData, AddTakesTheSmallestFreeId) {
  BaseContainer data(-1);
  UserDataList list(&data);
  // With 1, 2 and 4 taken, the gap at 3 must be filled; counting on from the highest id would give
  // 5.
  for (Int32 id : {1, 2, 4}) data.SetContainer(id, BaseContainer(15));
  // The description's container id becomes the data type of the path's second level, so the full
  // path is (700, type 5) followed by (3, type 19).
  BaseContainer description(19);
  const ParameterPath path = list.Add(description);
  ASSERT_EQ(path.GetDepth(), 2);
  EXPECT_EQ(path.GetLevel(0).id, 700);
  EXPECT_EQ(path.GetLevel(0).dataType, 5);
  EXPECT_EQ(path.GetLevel(1).id, 3);
  EXPECT_EQ(path.GetLevel(1).dataType, 19);
  ASSERT_NE(list.Find(path), nullptr);
  EXPECT_EQ(list.Find(path)->GetId(), 19);

  // The id alone does not address an entry: a one-level path is refused here by Remove and below
  // by Set, even though entry 3 exists at this point.
  EXPECT_FALSE(list.Remove(ParameterPath(ParameterLevel(3))));
  EXPECT_TRUE(list.Remove(path));
  EXPECT_EQ(list.Find(path), nullptr);
  EXPECT_FALSE(list.Set(ParameterPath(3), description, nullptr));
}

TEST(UserData, DefaultDescriptions) {
  struct Case {
    Int32 type;
    Int32 id;
    GeData value;
  };
  // Marks rows whose entry must be absent. It is one below the maximum because the maximum itself
  // is a real expected value, for type 15 at entry 6.
  const Int32 kNotSet = std::numeric_limits<Int32>::max() - 1;
  // Entry 21 often repeats the type, as for 15, 19 and 11, but 3, 131 and 25 get other values
  // there. Type 77 gets no entry 21 at all, yet still has entries 10 and 3.
  const Case cases[] = {
      {15, 5, GeData(std::numeric_limits<Int32>::min())},
      {15, 6, GeData(std::numeric_limits<Int32>::max())},
      {15, 21, GeData(15)},
      {15, 12, GeData(1718382183)},
      {19, 5, GeData(Float(-1e20))},
      {19, 21, GeData(19)},
      {3, 9, GeData(Vector(0.01))},
      {3, 21, GeData(1000492)},
      {11, 21, GeData(11)},
      {131, 21, GeData(1000478)},
      {25, 21, GeData(0)},
      {25, 10, GeData(1)},
      {400006001, 6, GeData(1)},
      {77, 10, GeData(0)},
      {77, 21, GeData(kNotSet)},
      {77, 3, GeData(3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " entry " << c.id);
    // The id 99 matches no row, so the GetId check passes only if MakeDescription sets the id
    // itself.
    BaseContainer d(99);
    d.SetInt32(500, 1);  // emptied by MakeDescription
    UserDataList::MakeDescription(d, c.type, String("name"));
    EXPECT_EQ(d.GetId(), c.type);
    EXPECT_EQ(d.FindIndex(500), -1);
    EXPECT_EQ(d.GetString(1), String("name"));
    EXPECT_EQ(d.GetString(2), String("name"));
    // The value's type is tested first, so that only an Int32 can count as the marker. Absence is
    // checked by index because reading a missing entry could look like a stored default.
    if (c.value.GetType() == GeDataType::Int32 && c.value.GetInt32() == kNotSet)
      EXPECT_EQ(d.FindIndex(c.id), -1);
    else
      EXPECT_EQ(d.GetData(c.id), c.value);
  }
  BaseContainer link;
  // Type 133 carries a nested container at entry 17, whose entry 110050 must be a string even
  // though the name passed in is empty.
  UserDataList::MakeDescription(link, 133, String());
  ASSERT_NE(link.GetContainerInstance(17), nullptr);
  EXPECT_EQ(link.GetContainerInstance(17)->GetData(110050).GetType(), GeDataType::String);
}

TEST(UserData, BlockInTheFile) {
  BaseContainer empty(-1);
  const Bytes none = WriteFile([&](HyperFile& hf) { EXPECT_TRUE(UserDataList::WriteBlock(empty, &hf)); });
  // Without user data the block is a single zero Int32, not an empty stretch of file.
  const Bytes justZero = WriteFile([&](HyperFile& hf) { hf.WriteInt32(0); });
  EXPECT_EQ(none, justZero);

  BaseContainer filled(-1);
  // The list works directly on the container it is given, so an Add through this temporary stays
  // in filled after the temporary is gone.
  UserDataList(&filled).Add(BaseContainer(15));
  const Bytes bytes = WriteFile([&](HyperFile& hf) { EXPECT_TRUE(UserDataList::WriteBlock(filled, &hf)); });
  BaseContainer back(-1);
  EXPECT_EQ(ReadFile(bytes, [&](HyperFile& hf) { EXPECT_TRUE(UserDataList::ReadBlock(back, &hf)); }), 0);
  EXPECT_EQ(back, filled);

  // A browse runs from BrowseInit through BrowseNext until that returns false, and ends with
  // BrowseFree, which also nulls the pointer. The one entry has id 1, the smallest free id in an
  // empty container, and data type 15 from its description.
  ContainerBrowser* browser = UserDataList(&back).BrowseInit();
  ParameterPath path;
  BaseContainer* description = nullptr;
  EXPECT_TRUE(UserDataList::BrowseNext(browser, path, description));
  EXPECT_EQ(path.GetLevel(1).id, 1);
  EXPECT_EQ(path.GetLevel(1).dataType, 15);
  EXPECT_FALSE(UserDataList::BrowseNext(browser, path, description));
  UserDataList::BrowseFree(browser);
  EXPECT_EQ(browser, nullptr);
}

TEST(LinkEntries, CopyFlagsSelectTheEntries) {
  struct Case {
    Int32 entryFlags;
    Int32 copyFlags;
    Bool copied;
  };
  // Copy flags 0 select entries with bit 0x1000, copy flag 0x1000 selects bit 0x400, and 0x2000
  // selects 0x800. The two copy flags do not simply add up: 0x400 is taken under 0x1000 but not
  // under 0x3000. An entry without flags is not copied in its row.
  const Case cases[] = {
      {0x400, 0, false},           {0x400, 0x1000, true},  {0x800, 0x1000, false}, {0x800, 0x2000, true},
      {0x400, 0x3000, false},      {0x1000, 0, true},      {0x1000, 0x1000, false}, {0, 0, false},
      {0x1C00, 0x2000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "entry " << c.entryFlags << " copy " << c.copyFlags);
    LinkEntryArray source;
    LinkEntry* entry = source.Append();
    ASSERT_NE(entry, nullptr);
    entry->flags = c.entryFlags;
    entry->id = 12;
    entry->data.SetInt32(1, 2);
    LinkEntryArray dest;
    dest.Append();  // replaced by the copy
    // CopyTo succeeds even when no entry qualifies. The destination then ends up empty, since its
    // earlier entry is dropped either way.
    EXPECT_TRUE(source.CopyTo(&dest, c.copyFlags, nullptr));
    ASSERT_EQ(dest.GetCount(), c.copied ? 1 : 0);
    if (c.copied) {
      EXPECT_EQ(dest.GetEntry(0)->id, 12);
      EXPECT_EQ(dest.GetEntry(0)->data.GetInt32(1), 2);
    }
    // A copy must leave both arrays unlocked, whether or not it took the entry.
    EXPECT_EQ(source.GetLockWord(), 0);
    EXPECT_EQ(dest.GetLockWord(), 0);
  }
}

TEST(LinkEntries, GrowPastTheFirstBlockKeepsEntries) {
  LinkEntryArray array;
  TestNode target;
  for (Int32 i = 0; i < 20; ++i) {
    LinkEntry* e = array.Append();
    ASSERT_NE(e, nullptr);
    e->id = i;
    e->data.SetInt32(1, i * 10);
    e->link->SetLink(&target);
  }
  // Checking starts only after the last append, so an entry damaged by later growth is noticed.
  // Id, container and link are each compared, as all three must survive.
  for (Int32 i = 0; i < 20; ++i) {
    EXPECT_EQ(array.GetEntry(i)->id, i);
    EXPECT_EQ(array.GetEntry(i)->data.GetInt32(1), i * 10);
    EXPECT_EQ(array.GetEntry(i)->link->GetLink(), &target);
  }
}

TEST(ParameterLists, FlagListWithoutValuesWritesOnlyNonZero) {
  ParameterValueList list;
  list.Set(ParameterPath(1), GeData(0));
  list.Set(ParameterPath(2), GeData(5));
  // The last argument false leaves the values out. Path 1 holds 0 and is skipped; path 2 holds 5
  // and reads back as 1, so only the fact that it was non-zero survives.
  const Bytes bytes = WriteFile([&](HyperFile& hf) { EXPECT_TRUE(ParameterValueList::Write(&list, &hf, false)); });
  // Read fills in this pointer with a new list, which the caller must release with Free.
  ParameterValueList* back = nullptr;
  EXPECT_EQ(ReadFile(bytes, [&](HyperFile& hf) { EXPECT_TRUE(ParameterValueList::Read(back, &hf, false)); }), 0);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->GetCount(), 1);
  EXPECT_EQ(back->GetElement(0)->path, ParameterPath(2));
  EXPECT_EQ(back->GetElement(0)->value.GetInt32(), 1);
  ParameterValueList::Free(back);

  ParameterValueList zeros;
  zeros.Set(ParameterPath(1), GeData(0));
  const Bytes zeroBytes = WriteFile([&](HyperFile& hf) { ParameterValueList::Write(&zeros, &hf, false); });
  // A null list may be written and counts as an empty one, with the same bytes in either mode.
  const Bytes noList = WriteFile([&](HyperFile& hf) { ParameterValueList::Write(nullptr, &hf, true); });
  EXPECT_EQ(zeroBytes, noList);  // version 1, count 0
}

TEST(ParameterLists, SetRemoveAndGrowth) {
  ParameterValueList list;
  for (Int32 i = 1; i <= 40; ++i) EXPECT_TRUE(list.Set(ParameterPath(i), GeData(i)));
  // Setting a path that is already present replaces its value, so the count stays at 40.
  EXPECT_TRUE(list.Set(ParameterPath(7), GeData(700)));
  EXPECT_EQ(list.GetCount(), 40);
  EXPECT_TRUE(list.Remove(ParameterPath(3)));
  EXPECT_FALSE(list.Remove(ParameterPath(3)));
  EXPECT_EQ(list.GetCount(), 39);
  // Removal closes the gap and keeps the order: index 2 held the value 3 and now holds 4.
  EXPECT_EQ(list.GetElement(2)->value.GetInt32(), 4);
  EXPECT_EQ(list.GetValue(ParameterPath(7), false).GetInt32(), 700);
  EXPECT_EQ(list.GetValue(ParameterPath(99), false).GetType(), GeDataType::Nil);
  // With 39 elements the last index is 38, so 39 is just past the end and gives null.
  EXPECT_EQ(list.GetElement(39), nullptr);

  ParameterValueList copy;
  // CopyTo replaces the destination's content. Had it merged, the count would be 40 and path 1000
  // would still be found.
  copy.Set(ParameterPath(1000), GeData(1));
  EXPECT_TRUE(list.CopyTo(&copy, nullptr));
  EXPECT_EQ(copy.GetCount(), 39);
  EXPECT_EQ(copy.Find(ParameterPath(1000), false), nullptr);
}

}  // namespace
}  // namespace nodetest
