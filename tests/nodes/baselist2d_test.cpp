// The named node: parameters, flag word, unique ids and the parameter flag list.
#include <gtest/gtest.h>

#include <cstring>

#include "c4d_paramlist.h"
#include "c4d_uniqueid.h"
#include "node_fixture.h"

namespace nodetest {
namespace {

// Exercises one named node at a time in memory, checking both the answer of a call and the state
// it leaves behind. Parameter reads look at the node's own name and link target before the
// container, while writes go to the container. The unique id tests depend on order, because a
// search sorts the entries that a later lookup by index sees. The remaining tests fix ownership
// and termination: a node frees the payload it holds, and walks along link targets stop even in a
// ring.
TEST(NamedNode, FreshNodeHasTypeNameContainerAndOwnLists) {
  TestNode node;
  EXPECT_EQ(node.GetType(), kTestType);
  EXPECT_TRUE(node.IsInstanceOf(kTestType));
  EXPECT_TRUE(node.IsInstanceOf(110050));
  EXPECT_TRUE(node.IsInstanceOf(0));
  EXPECT_FALSE(node.IsInstanceOf(5155));
  EXPECT_EQ(node.GetDataInstance()->GetId(), -1);
  EXPECT_EQ(node.GetShaderRoot()->GetOwner(), &node);
  EXPECT_EQ(node.GetCTrackRoot()->GetOwner(), &node);
  EXPECT_TRUE(node.GetUuid().IsSet());
  TestNode other;
  EXPECT_NE(node.GetUuid(), other.GetUuid());
}

TEST(NamedNode, NameAndLinkAnswerBeforeTheContainer) {
  TestNode node;
  node.SetName(String("mine"));
  // Both places now hold a string for 900, so the read below shows which one wins. Id 5 exists in
  // the container alone and shows the fallback.
  node.GetDataInstance()->SetString(900, String("container"));
  node.GetDataInstance()->SetInt32(5, 42);
  GeData value;
  ASSERT_TRUE(node.GetParameter(900, value));
  EXPECT_EQ(value.GetString(), String("mine"));
  ASSERT_TRUE(node.GetParameter(5, value));
  EXPECT_EQ(value.GetInt32(), 42);

  TestNode target;
  node.SetLinkTarget(&target);
  ASSERT_TRUE(node.GetParameter(898, value));
  EXPECT_EQ(node.GetLinkTarget(), &target);
  // Link values exist once the value layer's link bridge is in place.
  if (value.GetType() == GeDataType::BaseLink) {
    EXPECT_EQ(value.GetLink(), &target);
  }

  // Setting goes to the container, 900 included.
  EXPECT_TRUE(node.SetParameter(900, GeData(String("set"))));
  EXPECT_EQ(node.GetName(), String("mine"));
  EXPECT_EQ(node.GetDataInstance()->GetString(900), String("set"));
}

TEST(NamedNode, FlagWordOperations) {
  TestNode node;
  node.SetBit(0x5);
  EXPECT_TRUE(node.GetBit(0x4));
  EXPECT_FALSE(node.GetBit(0x2));
  // 0x5 & 0x6 is 0x4, so one shared bit is enough to clear the whole mask: 0x5 & ~0x6 = 0x1. The
  // second call finds 0x1 & 0x6 equal to 0 and sets both bits, 0x1 | 0x6 = 0x7.
  EXPECT_EQ(node.ToggleBit(0x6), 0x5);  // 0x4 was set: both cleared, old word answered
  EXPECT_EQ(node.GetAllBits(), 0x1);
  EXPECT_EQ(node.ToggleBit(0x6), 0x7);  // none set: both set, new word answered
  node.DelBit(0x3);
  EXPECT_EQ(node.GetAllBits(), 0x4);
}

TEST(NamedNode, OwnIdentifierAsUniqueId) {
  TestNode node;
  const Uuid before = node.GetUuid();
  const char fifteen[15] = {};
  // Fifteen bytes are one short of the identifier, and the refusal must leave no trace: the Uuid
  // stays and no entry array is created.
  EXPECT_FALSE(node.AddUniqueID(UNIQUEID_NODE_IDENTIFIER, fifteen, 15));
  EXPECT_EQ(node.GetUuid(), before);
  EXPECT_EQ(node.GetUniqueIDArray(), nullptr);

  const char sixteen[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  EXPECT_TRUE(node.AddUniqueID(UNIQUEID_NODE_IDENTIFIER, sixteen, 16));
  const Char* bytes = nullptr;
  Int64 length = 0;
  ASSERT_TRUE(node.FindUniqueID(UNIQUEID_NODE_IDENTIFIER, bytes, length));
  EXPECT_EQ(length, 16);
  EXPECT_EQ(std::memcmp(bytes, sixteen, 16), 0);
  // The node's own identifier counts as one entry although nothing else was added, which is why
  // three added ids give 4 in the next test.
  EXPECT_EQ(node.GetUniqueIDCount(), 1);
}

TEST(NamedNode, UniqueIdsAreFoundByApplicationId) {
  TestNode node;
  // Added out of order as 7, 3, 5, so the lookup by index below can tell a sorted array from
  // insertion order.
  EXPECT_TRUE(node.AddUniqueID(7, "seven", 5));
  EXPECT_TRUE(node.AddUniqueID(3, "three", 5));
  EXPECT_TRUE(node.AddUniqueID(5, "five!!", 6));
  const Char* bytes = nullptr;
  Int64 length = 0;
  ASSERT_TRUE(node.FindUniqueID(5, bytes, length));
  EXPECT_EQ(std::string(bytes, size_t(length)), "five!!");
  EXPECT_FALSE(node.FindUniqueID(4, bytes, length));
  EXPECT_EQ(node.GetUniqueIDCount(), 4);

  // Index 1 is the first entry in the array's current (sorted by the search) order.
  Int32 appId = 0;
  ASSERT_TRUE(node.GetUniqueIDByIndex(1, appId, bytes, length));
  EXPECT_EQ(appId, 3);
  ASSERT_TRUE(node.GetUniqueIDByIndex(0, appId, bytes, length));
  EXPECT_EQ(appId, UNIQUEID_NODE_IDENTIFIER);
  EXPECT_FALSE(node.GetUniqueIDByIndex(4, appId, bytes, length));

  // Replacing with another length gives the entry new bytes; no duplicate appears.
  EXPECT_TRUE(node.AddUniqueID(7, "ab", 2));
  ASSERT_TRUE(node.FindUniqueID(7, bytes, length));
  EXPECT_EQ(std::string(bytes, size_t(length)), "ab");
  EXPECT_EQ(node.GetUniqueIDCount(), 4);
  EXPECT_FALSE(node.AddUniqueID(9, "x", -1));
}

TEST(NamedNode, ParameterFlags) {
  TestNode node;
  const ParameterPath path(ParameterLevel(10), ParameterLevel(20));
  EXPECT_EQ(node.GetParameterFlags(path, false), 0);
  EXPECT_TRUE(node.SetParameterFlags(path, 3));
  EXPECT_TRUE(node.SetParameterFlags(path, 3));
  EXPECT_EQ(node.GetParameterFlagList()->GetCount(), 1);
  EXPECT_EQ(node.GetParameterFlags(path, false), 3);

  // A prefix entry answers a longer path only when prefix matching is asked for.
  const ParameterPath longer(ParameterLevel(10), ParameterLevel(20), ParameterLevel(30));
  EXPECT_EQ(node.GetParameterFlags(longer, false), 0);
  EXPECT_EQ(node.GetParameterFlags(longer, true), 3);

  // Flags of 0 remove the entry rather than storing a zero. The list itself stays, empty.
  EXPECT_TRUE(node.SetParameterFlags(path, 0));
  EXPECT_EQ(node.GetParameterFlagList()->GetCount(), 0);
}

TEST(NamedNode, NodeSubContainer) {
  TestNode node;
  // The three ids take indexes 0, 1 and 2, so a replacement that removed the old value and
  // appended a new one would land at index 2 and be noticed below.
  node.GetDataInstance()->SetInt32(1, 5);
  node.GetDataInstance()->SetInt32(ID_NODE_SUBCONTAINER, 9);  // a value of another type
  node.GetDataInstance()->SetInt32(2, 6);
  EXPECT_TRUE(EnsureNodeSubContainer(&node));
  BaseContainer* data = node.GetDataInstance();
  ASSERT_NE(data->GetContainerInstance(ID_NODE_SUBCONTAINER), nullptr);
  EXPECT_EQ(data->GetIndexId(1), ID_NODE_SUBCONTAINER);  // in place of the old value
  EXPECT_TRUE(EnsureNodeSubContainer(&node));
  EXPECT_EQ(data->GetIndexData(3), nullptr);  // nothing added the second time
  EXPECT_FALSE(EnsureNodeSubContainer(nullptr));
}

TEST(NamedNode, PayloadIsOwnedAndReplaced) {
  struct Payload : NodeData {
    explicit Payload(Int32* d) : deaths(d) {}
    ~Payload() override { ++*deaths; }
    Bool Message(GeListNode*, Int32 id, void*) override { return id == 77; }
    Int32* deaths;
  };
  // Declared before the inner block because the node's destructor still frees a payload that
  // writes here.
  Int32 deaths = 0;
  {
    TestNode node;
    Payload* first = NewObj<Payload>(&deaths);
    node.SetNodeData(first);
    EXPECT_EQ(first->GetNode(), &node);
    EXPECT_TRUE(node.Message(77, nullptr));
    EXPECT_FALSE(node.Message(78, nullptr));
    // Freeing the old payload without comparing first would destroy the very object being stored.
    node.SetNodeData(first);  // the same payload again: kept
    EXPECT_EQ(deaths, 0);
    node.SetNodeData(NewObj<Payload>(&deaths));
    EXPECT_EQ(deaths, 1);
  }
  EXPECT_EQ(deaths, 2);
}

TEST(NamedNode, LinkChainsEndEvenWhenTheyFormARing) {
  TestNode a(NODETYPE_LAYER);
  TestNode b(NODETYPE_LAYER);
  TestNode c;
  c.SetLinkTarget(&a);
  a.SetLinkTarget(&b);
  b.SetLinkTarget(&a);  // ring
  // c leads to a, a to b, and b back to a, which was already visited, so the walk ends at b, the
  // last new node.
  EXPECT_EQ(c.ResolveLinkChain(), &b);

  // The argument is a mask, not a bit number: 2 stands for 0x2.
  a.SetBit(2);
  b.SetBit(2);
  c.SetBit(2);
  UChar options[8] = {0, 0, 0, 0, 1};
  c.ClearLinkedFlag(options);
  EXPECT_FALSE(a.GetBit(2));
  EXPECT_FALSE(b.GetBit(2));
  EXPECT_FALSE(c.GetBit(2));

  TestNode alone;
  alone.SetBit(2);
  alone.ClearLinkedFlag(options);
  EXPECT_TRUE(alone.GetBit(2));  // no link target: untouched
  EXPECT_EQ(alone.ResolveLinkChain(), nullptr);
}

}  // namespace
}  // namespace nodetest
