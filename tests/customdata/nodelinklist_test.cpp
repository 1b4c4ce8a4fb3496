// Node link lists, container values and integer pairs: editing, the object set, the handler sets
// and the file forms; and where documents store them.
#include <gtest/gtest.h>

#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "c4d_colorprofile.h"
#include "c4d_containerdata.h"
#include "c4d_nodelinklist.h"
#include "c4d_pluginnode.h"
#include "c4d_renderdata.h"
#include "c4d_scenehook.h"
#include "c4d_takedata.h"
#include "c4d_takesystemhook.h"
#include "customdata_fixture.h"

namespace cdt {
namespace {

// Checks node link lists, integer pairs and container values by editing them, copying and
// comparing them through GeData or the handler set, and matching their written bytes with a
// hand-built stream. Linked objects live outside the lists: the tests create them, usually in an
// ObjectPtr, and a list entry stops resolving when its object is freed. List gives access to the
// node link list inside a GeData, so changes made through it alter that value. The last test looks
// at lists and a colour profile where render settings, an object and a take store them.
struct ObjectFree {
  void operator()(BaseObject* o) const { BaseObject::Free(o); }
};
using ObjectPtr = std::unique_ptr<BaseObject, ObjectFree>;
ObjectPtr NewNull() { return ObjectPtr(BaseObject::Alloc(OBJECT_NULL)); }

// Takes a non-const value, so a const result has to be copied before its list can be reached this
// way.
NodeLinkListData* List(GeData& value) { return Payload<NodeLinkListData>(value, CUSTOMDATATYPE_NODELINKLIST); }

TEST(NodeLinkList, EditingKeepsOrderFlagsAndContainers) {
  ObjectPtr a = NewNull(), b = NewNull(), c = NewNull();
  // Declared after the objects and so destroyed before them; its links do not outlive their
  // targets.
  NodeLinkListData list;
  ASSERT_TRUE(list.AddEntry(a.get(), 1));
  ASSERT_TRUE(list.AddEntry(b.get(), 2));
  ASSERT_TRUE(list.AddEntry(c.get(), 4));
  EXPECT_EQ(list.GetEntryCount(), 3);
  EXPECT_EQ(list.FindEntry(b.get()), 1);
  EXPECT_EQ(list.GetEntryNode(2), c.get());
  // A new entry already has a container of its own, with id -1.
  EXPECT_EQ(list.GetEntryContainer(0)->GetId(), -1);
  EXPECT_FALSE(list.GetEntryMark(0));
  list.SetEntryFlags(1, 9);
  EXPECT_EQ(list.GetEntryFlags(1), 9);

  // Indices outside answer quietly.
  EXPECT_EQ(list.GetEntryNode(3), nullptr);
  EXPECT_EQ(list.GetEntryFlags(-1), 0);
  EXPECT_EQ(list.GetEntryContainer(3), nullptr);
  // An index outside counts as success although nothing is removed, so the result does not tell
  // whether the list changed.
  EXPECT_TRUE(list.RemoveEntry(7));
  EXPECT_EQ(list.GetEntryCount(), 3);

  EXPECT_TRUE(list.RemoveEntry(2));
  EXPECT_EQ(list.GetEntryCount(), 2);
  EXPECT_EQ(list.GetEntryNode(0), a.get());
  EXPECT_EQ(list.GetEntryNode(1), b.get());
  EXPECT_EQ(list.FindEntry(c.get()), -1);
}

TEST(NodeLinkList, OnlyResolvingEntriesAreWritten) {
  ObjectPtr a = NewNull(), c = NewNull();
  // A raw pointer, because this object is freed in the middle of the test while the list still
  // refers to it.
  BaseObject* gone = BaseObject::Alloc(OBJECT_NULL);
  GeData value = GeData::OfType(CUSTOMDATATYPE_NODELINKLIST);
  NodeLinkListData* list = List(value);
  ASSERT_NE(list, nullptr);
  list->AddEntry(a.get(), 1);
  list->AddEntry(gone, 2);
  list->AddEntry(c.get(), 3);
  list->GetEntryContainer(2)->SetInt32(5, 6);
  // The entry stays in its place with its flags, but its link now leads to null. Later entries
  // keep their indices, and the count is still 3.
  BaseObject::Free(gone);
  EXPECT_EQ(list->GetEntryNode(1), nullptr);
  EXPECT_EQ(list->GetEntryCount(), 3);

  BaseLink linkA, linkC;
  linkA.SetLink(a.get());
  linkC.SetLink(c.get());
  BaseContainer withEntry;
  withEntry.SetInt32(5, 6);
  // The count is 2, not 3, since the dead entry is skipped. Flags and link follow in pairs, and
  // the containers come in a block after the last pair, in the same entry order: an empty one for
  // a, then the one with 5 = 6 for c.
  const Bytes expected = ValueItems(1009290, 2, [&](HyperFile& hf) {
    hf.WriteInt32(2);
    hf.WriteInt32(1);
    linkA.Write(&hf);
    hf.WriteInt32(3);
    linkC.Write(&hf);
    hf.WriteContainer(BaseContainer());
    hf.WriteContainer(withEntry);
  });
  EXPECT_TRUE(hfbytes::SameBytes(expected, WriteValue(value)));
}

TEST(NodeLinkList, ValueRoundTripsAndLevelOneHasNoContainers) {
  GeData value = GeData::OfType(CUSTOMDATATYPE_NODELINKLIST);
  EXPECT_TRUE(RoundTripsExactly(value));
  // Without entries the chunk holds nothing but the count 0.
  EXPECT_TRUE(hfbytes::SameBytes(ValueItems(1009290, 2, [](HyperFile& hf) { hf.WriteInt32(0); }), WriteValue(value)));

  // Links without a document to resolve them read back as entries that do not resolve.
  BaseLink empty;
  // Level 1 is the pairs of flags and link and ends there, so reading it must not expect
  // containers.
  const GeData one = ReadValue(ValueItems(1009290, 1, [&](HyperFile& hf) {
    hf.WriteInt32(2);
    hf.WriteInt32(7);
    empty.Write(&hf);
    hf.WriteInt32(8);
    empty.Write(&hf);
  }));
  GeData copy = one;
  NodeLinkListData* list = List(copy);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetEntryCount(), 2);
  // Entries whose links do not resolve are still kept on reading, with their flags; they are left
  // out when writing.
  EXPECT_EQ(list->GetEntryFlags(1), 8);
  EXPECT_EQ(list->GetEntryNode(0), nullptr);
}

TEST(NodeLinkList, CountBeyondTheFileIsRefused) {
  Int32 error = 0;
  // The largest 32-bit count with no data behind it. The read has to fail with an error and leave
  // nil.
  const GeData value = ReadValue(ValueItems(1009290, 2, [](HyperFile& hf) { hf.WriteInt32(0x7FFFFFFF); }), &error);
  EXPECT_EQ(value.GetType(), GeDataType::Nil);
  EXPECT_NE(error, 0);
  // A negative count is refused as well and not taken for an empty list.
  const GeData negative = ReadValue(ValueItems(1009290, 2, [](HyperFile& hf) { hf.WriteInt32(-1); }), &error);
  EXPECT_EQ(negative.GetType(), GeDataType::Nil);
}

TEST(NodeLinkList, CopyAndCompareLookAtEveryField) {
  ObjectPtr a = NewNull(), b = NewNull();
  GeData value = GeData::OfType(CUSTOMDATATYPE_NODELINKLIST);
  List(value)->AddEntry(a.get(), 1);
  List(value)->AddEntry(b.get(), 2);
  List(value)->GetEntryContainer(1)->SetInt32(1, 1);
  GeData copy = value;
  ASSERT_EQ(copy.GetType(), CUSTOMDATATYPE_NODELINKLIST);
  EXPECT_TRUE(copy == value);
  // The copy links to the same object, while its entry container is separate, as the edits below
  // show.
  EXPECT_EQ(List(copy)->GetEntryNode(1), b.get());
  EXPECT_EQ(List(copy)->GetEntryContainer(1)->GetInt32(1), 1);

  const CustomDataTypeHandlers* h = HandlersOf(CUSTOMDATATYPE_NODELINKLIST);
  // Null counts as different here, while the container value handlers answer 0.
  EXPECT_EQ(h->CompareData(List(value), nullptr), 1);
  List(copy)->GetEntryContainer(1)->SetInt32(1, 2);
  EXPECT_FALSE(copy == value);
  // Each change is undone before the next, so a comparison fails through one field at a time: a
  // container, then the flags, then the number of entries.
  List(copy)->GetEntryContainer(1)->SetInt32(1, 1);
  List(copy)->SetEntryFlags(0, 5);
  EXPECT_FALSE(copy == value);
  List(copy)->SetEntryFlags(0, 1);
  List(copy)->RemoveEntry(1);
  EXPECT_FALSE(copy == value);
}

TEST(NodeLinkList, CollectNodesTakesEachNodeOnceInAddressOrder) {
  ObjectPtr a = NewNull(), b = NewNull();
  BaseObject* child = BaseObject::Alloc(OBJECT_NULL);
  BaseObject* grandchild = BaseObject::Alloc(OBJECT_NULL);
  BaseObject* sibling = BaseObject::Alloc(OBJECT_NULL);
  // Builds a with the children child and sibling, and grandchild below child: four nodes in one
  // tree, with b standing alone.
  child->InsertUnder(a.get());
  sibling->InsertAfter(child);
  grandchild->InsertUnder(child);

  NodeLinkListData list;
  EXPECT_EQ(list.CollectNodes(-1), nullptr) << "an empty list gives no set";
  list.AddEntry(a.get(), 1);
  list.AddEntry(b.get(), 2);
  // The same object again under other flags, to show which entry wins.
  list.AddEntry(a.get(), 4);

  // With -1 no flag bit is looked at, so the set holds the listed nodes without their children: a
  // and b, with a counted once.
  ObjectSet* all = list.CollectNodes(-1);
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->GetCount(), 2);
  Int32 flags = 0;
  EXPECT_TRUE(all->FindFlags(a.get(), flags));
  EXPECT_EQ(flags, 1) << "the first entry's flags stay";
  // Sorted by address and not by list position, so the order can differ from one run to the next.
  EXPECT_LT(all->GetNode(0), all->GetNode(1));
  EXPECT_EQ(all->GetNode(2), nullptr);
  EXPECT_FALSE(all->Find(child));
  // Sets are owned by the caller. Free takes the pointer by reference and resets it to null.
  ObjectSet::Free(all);
  EXPECT_EQ(all, nullptr);

  // Bit 0 is set on a's first entry: its whole subtree comes along; bit 1 is b's only.
  ObjectSet* deep = list.CollectNodes(0);
  ASSERT_NE(deep, nullptr);
  // The nodes a and b, plus child, grandchild and sibling from below a.
  EXPECT_EQ(deep->GetCount(), 5);
  for (BaseList2D* n : {static_cast<BaseList2D*>(child), static_cast<BaseList2D*>(grandchild),
                        static_cast<BaseList2D*>(sibling)}) {
    EXPECT_TRUE(deep->FindFlags(n, flags));
    // Nodes that come along with an entry take over the flags of that entry, here 1.
    EXPECT_EQ(flags, 1);
  }
  for (Int32 i = 1; i < deep->GetCount(); ++i) EXPECT_LT(deep->GetNode(i - 1), deep->GetNode(i));
  ObjectSet::Free(deep);

  // Bit 1 has the value 2. The entries of a have flags 1 and 4 and lack it, so its children stay
  // out; b has it but has no children. That leaves 2 nodes.
  ObjectSet* bits1 = list.CollectNodes(1);
  ASSERT_NE(bits1, nullptr);
  EXPECT_EQ(bits1->GetCount(), 2);
  ObjectSet::Free(bits1);
}

TEST(IntPairFlag, ComponentsFileFormAndEquality) {
  GeData value = GeData::OfType(CUSTOMDATATYPE_INTPAIRFLAG);
  auto* p = Payload<IntPairFlagData>(value, CUSTOMDATATYPE_INTPAIRFLAG);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->first, 0);
  EXPECT_EQ(p->second, 0);
  EXPECT_FALSE(p->flag);
  // The second number accepts no float, and there is no component 3. Both calls fail and leave the
  // fields as they were.
  EXPECT_FALSE(p->SetComponent(1, GeData(Float(2.0))));
  EXPECT_FALSE(p->SetComponent(3, GeData(Int32(2))));
  EXPECT_EQ(p->second, 0);
  EXPECT_TRUE(p->SetComponent(0, GeData(Int32(3))));
  EXPECT_TRUE(p->SetComponent(1, GeData(Int32(7))));
  // Component 2 is the flag; a number other than 0, here 5, turns it on.
  EXPECT_TRUE(p->SetComponent(2, GeData(Int32(5))));
  EXPECT_TRUE(p->flag);
  // The second number is written before the first: 7, then 3, then the flag.
  const Bytes expected = ValueItems(1009369, 0, [](HyperFile& hf) {
    hf.WriteInt32(7);
    hf.WriteInt32(3);
    hf.WriteBool(true);
  });
  EXPECT_TRUE(hfbytes::SameBytes(expected, WriteValue(value)));
  EXPECT_TRUE(RoundTripsExactly(value));
  GeData other = GeData::OfType(CUSTOMDATATYPE_INTPAIRFLAG);
  // A fresh value holds 0, 0 and false, so it differs until it is assigned.
  EXPECT_FALSE(other == value);
  other = value;
  EXPECT_TRUE(other == value);
}

TEST(ContainerValue, HoldsOneContainerAndComparesEqualToNothing) {
  GeData value = GeData::OfType(CUSTOMDATATYPE_CONTAINER);
  auto* p = Payload<ContainerData>(value, CUSTOMDATATYPE_CONTAINER);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->container.GetId(), -1);
  p->container.SetString(3, String("three"));
  p->container.SetInt32(1, 4);
  // The container is the whole content of the chunk, with no count or flags around it.
  const Bytes expected = ValueItems(1009372, 0, [&](HyperFile& hf) { hf.WriteContainer(p->container); });
  EXPECT_TRUE(hfbytes::SameBytes(expected, WriteValue(value)));
  EXPECT_TRUE(RoundTripsExactly(value));
  const CustomDataTypeHandlers* h = HandlersOf(CUSTOMDATATYPE_CONTAINER);
  // Null compares as equal here, so this result alone does not prove that there was a second
  // value.
  EXPECT_EQ(h->CompareData(p, nullptr), 0);
  ContainerData other;
  EXPECT_EQ(h->CompareData(p, &other), 1);
  // Copying from null is refused, and the destination still works for the real copy below.
  EXPECT_FALSE(h->CopyData(nullptr, &other, nullptr));
  ASSERT_TRUE(h->CopyData(p, &other, nullptr));
  EXPECT_EQ(h->CompareData(p, &other), 0);
}

TEST(StoredLists, RenderSettingsOverrideGroupsAndTakesHoldRealValues) {
  RenderData rd;
  // A reference into the settings' own container, so it is good only while rd lives and the stored
  // value is not replaced.
  const GeData& profile = rd.GetDataInstance()->GetData(28507);
  ASSERT_EQ(profile.GetType(), CUSTOMDATATYPE_COLORPROFILE);
  const auto* p = Payload<ColorProfileData>(profile, CUSTOMDATATYPE_COLORPROFILE);
  EXPECT_EQ(p->GetSize(), 664);
  char name[64] = {};
  p->GetName().GetCString(name, sizeof(name));
  EXPECT_STREQ(name, "sRGB IEC61966-2.1");
  const GeData& links = rd.GetDataInstance()->GetData(10003);
  ASSERT_EQ(links.GetType(), CUSTOMDATATYPE_NODELINKLIST);
  // A new render setting holds a real list with no entries, not a nil value, so code can append
  // without creating the list first.
  EXPECT_EQ(Payload<NodeLinkListData>(links, CUSTOMDATATYPE_NODELINKLIST)->GetEntryCount(), 0);

  ObjectPtr group(BaseObject::Alloc(431000075));
  ASSERT_TRUE(group);
  // The same holds for the list a newly made object of this type keeps under id 1000.
  const GeData& members = group->GetDataInstance()->GetData(1000);
  ASSERT_EQ(members.GetType(), CUSTOMDATATYPE_NODELINKLIST);
  EXPECT_EQ(Payload<NodeLinkListData>(members, CUSTOMDATATYPE_NODELINKLIST)->GetEntryCount(), 0);

  BaseDocument* doc = NewSceneDocument();
  ASSERT_NE(doc, nullptr);
  // The hook and the main take are looked up through the document and are not freed here on their
  // own.
  TakeSystemHook* system = GetTakeSystemHook(doc);
  ASSERT_NE(system, nullptr);
  PluginNode* main = system->GetMainTake(doc);
  ASSERT_NE(main, nullptr);
  const GeData& overrides = main->GetDataInstance()->GetData(TAKE_ID_OVERRIDES);
  ASSERT_EQ(overrides.GetType(), CUSTOMDATATYPE_NODELINKLIST);
  EXPECT_EQ(Payload<NodeLinkListData>(overrides, CUSTOMDATATYPE_NODELINKLIST)->GetEntryCount(), 0);
  // Comes after the last look at the overrides, which are a reference into data held by the
  // document's main take.
  FreeSceneDocument(doc);
}

}  // namespace
}  // namespace cdt
