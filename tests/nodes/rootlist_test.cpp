// List head kinds: what they write for empty lists, which chunks they accept, and the factories.
#include <gtest/gtest.h>

#include <functional>

#include "node_fixture.h"

namespace nodetest {
namespace {

// Turns one list head into file bytes, so lists can be compared by exactly what they save. A Write
// that returns false marks the test as failed but does not stop it, as EXPECT_TRUE is non-fatal.
template <typename List>
Bytes WriteList(const List& list) {
  return WriteFile([&](HyperFile& hf) { EXPECT_TRUE(list.Write(&hf)); });
}

TEST(ListHeads, EmptyListsWriteByKind) {
  // Both references come from the same WriteFile helper as the lists, so only the list's own
  // output can make a difference. Four kinds leave no trace when empty, while the other four still
  // write a level 0 CHUNK_NODELIST with nothing in it.
  const Bytes nothing = WriteFile([](HyperFile&) {});
  const Bytes emptyList = WriteFile([](HyperFile& hf) {
    hf.WriteChunkStart(CHUNK_NODELIST, 0);
    hf.WriteChunkEnd();
  });
  EXPECT_EQ(WriteList(RootMaterial()), nothing);
  EXPECT_EQ(WriteList(RootObject()), nothing);
  EXPECT_EQ(WriteList(RootLayer()), nothing);
  EXPECT_EQ(WriteList(RootRenderData()), nothing);
  EXPECT_EQ(WriteList(RootViewPanel()), emptyList);
  EXPECT_EQ(WriteList(RootCTrack()), emptyList);
  EXPECT_EQ(WriteList(RootPluginNode()), emptyList);
  EXPECT_EQ(WriteList(RootShader()), emptyList);
}

TEST(ListHeads, NodesAreWrittenUnderTheirChunkTypeOrTheKindsFixedOne) {
  RootObject objects;
  objects.Append(NewNode("a", 5100));
  objects.Append(NewNode("b", 5140));
  const Bytes bytes = WriteList(objects);
  EXPECT_EQ(ChunkIds(bytes, true), (std::vector<Int32>{5100, 5140}));

  RootPluginNode plugins;
  plugins.Append(NewNode("p", 4242));
  // The node's own type 4242 does not appear as its chunk id: this kind writes its nodes under one
  // fixed id, unlike the object list above, where 5100 and 5140 are kept.
  EXPECT_EQ(ChunkIds(WriteList(plugins), true), (std::vector<Int32>{NODETYPE_PLUGINNODE}));
}

// Read takes the chunk's id and level as arguments, so the tag and header must be consumed before
// it is called. If that fails, ASSERT_TRUE leaves only the lambda and the list stays untouched.
// The result is the file's error code, 0 on success.
Int32 ReadListInto(const Bytes& bytes, RootList2D& list) {
  return ReadFile(bytes, [&](HyperFile& hf) {
    Int32 tag = 0, id = 0, level = 0;
    ASSERT_TRUE(hf.ReadTag(tag) && hf.ReadChunkHeader(id, level));
    EXPECT_TRUE(list.Read(&hf, id, level));
  });
}

TEST(ListHeads, ReadingReplacesTheNodesAndMakesThemByKind) {
  TestMakers makers;
  RootObject source;
  source.Append(NewNode("old spline", NODETYPE_SPLINE_OLD));
  source.Append(NewNode("cube", 5159));
  const Bytes bytes = WriteList(source);

  RootObject back;
  // This node shows that Read replaces and does not append: two nodes were written, so the count
  // must be 2 and not 3.
  back.Append(NewNode("already there"));
  EXPECT_EQ(ReadListInto(bytes, back), 0);
  ASSERT_EQ(back.GetCount(), 2);
  BaseList2D* first = static_cast<BaseList2D*>(back.GetFirst());
  EXPECT_EQ(first->GetType(), NODETYPE_SPLINE);  // 5137 is made as 5101
  EXPECT_EQ(first->GetName(), String("old spline"));
  EXPECT_EQ(first->GetNext()->GetName(), String("cube"));
  EXPECT_EQ(first->GetListHead(), &back);
}

TEST(ListHeads, MaterialListSkipsChunksThatAreNoMaterials) {
  // The maker accepts whatever type it is given, so when the base node is missing from the result,
  // the list itself must have skipped its chunk.
  SetNodeKindMaker(NODEKIND_MATERIAL, [](Int32 type) -> BaseList2D* { return NewObj<TestNode>(type, false); });
  RootMaterial source;
  source.Append(NewNode("base", NODETYPE_MATERIALBASE));
  source.Append(NewNode("mat", NODETYPE_MATERIAL));
  RootMaterial back;
  EXPECT_EQ(ReadListInto(WriteList(source), back), 0);
  // The maker is global state. It is removed before the ASSERT below, because a failing ASSERT
  // returns at once and would leave it installed for later tests.
  SetNodeKindMaker(NODEKIND_MATERIAL, nullptr);
  ASSERT_EQ(back.GetCount(), 1);
  EXPECT_EQ(static_cast<BaseList2D*>(back.GetFirst())->GetName(), String("mat"));
}

TEST(ListHeads, ANodeThatFailsToReadIsDropped) {
  TestMakers makers;
  // Opens a list chunk and a node chunk of type 5100 inside it, then lets the case write the
  // node's content. Neither chunk is closed here, so the data stops right after the body.
  const auto listWithNode = [](const std::function<void(HyperFile&)>& body) {
    return WriteFile([&](HyperFile& hf) {
      hf.WriteChunkStart(CHUNK_NODELIST, 0);
      hf.WriteChunkStart(5100, 0);
      body(hf);
    });
  };
  struct Case {
    const char* what;
    Bytes bytes;
    Int32 error;
  };
  const Case cases[] = {
      // The loop's own error comes first and stays.
      {"stray value", listWithNode([](HyperFile& hf) { hf.WriteInt32(1); }), HYPERFILE_ERROR_NODE_103},
      // The node's chunks end with the file, which the loop reports without a code: -3.
      {"cut node", listWithNode([](HyperFile& hf) {
         hf.WriteChunkStart(CHUNK_LISTNODE, 0);
         hf.WriteInt32(0);
         hf.WriteChunkEnd();
       }),
       -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RootObject back;
    // A count of 0 at the end proves two things: the old node went although the read failed, and
    // the half-read node was not left in its place.
    back.Append(NewNode("old"));
    EXPECT_EQ(ReadListInto(c.bytes, back), c.error);
    EXPECT_EQ(back.GetCount(), 0);
  }
}

TEST(Factories, PayloadsByTypeId) {
  struct Case {
    Int32 family;
    Int32 type;
    Bool known;
    Bool made;
  };
  // Known and made agree in each row: an id that a factory knows yields a payload, and an unknown
  // one yields null.
  const Case cases[] = {
      {PAYLOAD_OBJECT, 5101, false, false},    {PAYLOAD_OBJECT, 5140, true, true},
      {PAYLOAD_OBJECT, 5147, true, true},      {PAYLOAD_OBJECT, 5170, true, true},
      {PAYLOAD_OBJECT, 1025766, true, true},   {PAYLOAD_OBJECT, 5158, false, false},
      {PAYLOAD_OBJECT, 5100, true, true},      {PAYLOAD_TAG, 5616, false, false},
      {PAYLOAD_TAG, 1019365, true, true},      {PAYLOAD_SHADER, 1033825, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.family << ":" << c.type);
    // Starts as the opposite of the expected answer, so a factory that forgets to write the flag
    // fails the check.
    Bool known = !c.known;
    NodeData* data = c.family == PAYLOAD_OBJECT ? AllocObjectData(c.type, known)
                     : c.family == PAYLOAD_TAG  ? AllocTagData(c.type, known)
                                                : AllocShaderData(c.type, known);
    EXPECT_EQ(known, c.known);
    EXPECT_EQ(data != nullptr, c.made);
    DeleteObj(data);
  }
}

TEST(Factories, InstalledPayloadMakersAnswerForKnownIdsOnly) {
  const PayloadMaker maker = [](Int32) -> NodeData* { return NewObj<NodeData>(); };
  // A maker can be set only for an id its family knows. 5616 is refused here, just as it is
  // unknown to AllocTagData in the table above.
  EXPECT_FALSE(SetPayloadMaker(PAYLOAD_TAG, 5616, maker));
  EXPECT_TRUE(SetPayloadMaker(PAYLOAD_TAG, 1019365, maker));
  Bool known = false;
  NodeData* data = AllocTagData(1019365, known);
  EXPECT_TRUE(known);
  EXPECT_NE(data, nullptr);
  DeleteObj(data);
  // A null maker is accepted too and makes the id unknown: the next call returns null and turns
  // known from true to false.
  EXPECT_TRUE(SetPayloadMaker(PAYLOAD_TAG, 1019365, nullptr));
  EXPECT_EQ(AllocTagData(1019365, known), nullptr);
  EXPECT_FALSE(known);
}

TEST(Factories, ListHeadsAndLayers) {
  RootMaterial* materials = AllocRootMaterial();
  ASSERT_NE(materials, nullptr);
  EXPECT_TRUE(materials->IsListHead());
  // FreeRootList nulls the pointer passed to it, so it needs a variable of the base pointer type.
  // Only this copy is cleared; materials still holds the old address and must not be used
  // afterwards.
  RootList2D* list = materials;
  FreeRootList(list);
  EXPECT_EQ(list, nullptr);
  // The layer maker is shared by the whole program, so it is saved here and put back at the end.
  // In between, allocation without a maker must give null.
  const NodeKindMaker saved = GetNodeKindMaker(NODEKIND_LAYER);
  SetNodeKindMaker(NODEKIND_LAYER, nullptr);
  EXPECT_EQ(AllocLayerObject(), nullptr);
  SetNodeKindMaker(NODEKIND_LAYER, saved);
}

}  // namespace
}  // namespace nodetest
