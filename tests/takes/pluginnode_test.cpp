// Plug-in nodes: the three write forms, slots read back, unknown payloads kept byte for byte,
// copies and refused slot chunks.
#include <gtest/gtest.h>

#include <algorithm>

#include "c4d_pluginnode.h"
#include "c4d_takedata.h"
#include "c4d_takenode.h"
#include "takes_fixture.h"

namespace takes_test {
namespace {

// Body of a plug-in node chunk (without the 110062 chunk around it) whose node has no slots and
// one slot chunk of the given id, index and level holding payload.
Bytes SlotChunk(Int32 pluginId, Int32 index, Int32 level, const std::function<Bool(HyperFile&)>& payload) {
  return WriteToMemory([&](HyperFile& hf) {
    return hf.WriteChunkStart(CHUNK_PLUGINNODE_DATA, level) && hf.WriteInt32(pluginId) && hf.WriteInt32(index) &&
           hf.WriteString(String("slot")) && payload(hf) && hf.WriteChunkEnd();
  });
}

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bool ReadNodeBody(PluginNode& node, const Bytes& body, Int32 version = kCurrentVersion, Int32* error = nullptr) {
  // The body lies inside the node's chunk: close it so the reading loop ends there.
  Bytes closed = body;
  closed.push_back(HyperFileTag::ChunkEnd);
  return ReadFromMemory(closed, [&](HyperFile& hf) { return node.ReadChunk(&hf, false); }, version, nullptr, error);
}

Bytes WriteNode(const PluginNode& node) {
  return WriteToMemory([&](HyperFile& hf) { return node.Write(&hf); });
}

// Bytes of the kept slot payload used below: an Int32, a String and a nested chunk.
Bool ForeignPayload(HyperFile& hf) {
  return hf.WriteInt32(77) && hf.WriteString(String("kept")) && hf.WriteChunkStart(5, 1) && hf.WriteBool(true) &&
         hf.WriteChunkEnd();
}

TEST(PluginNodeTest, TypeAnswersThePluginId) {
  PluginNode node(ID_PLUGINNODE_OVERRIDEFOLDER);
  EXPECT_EQ(node.GetType(), ID_PLUGINNODE_OVERRIDEFOLDER);
  EXPECT_EQ(node.GetChunkType(), PLUGINNODE_TYPE);
  for (Int32 type : {Int32(PLUGINNODE_TYPE), Int32(ID_PLUGINNODE_OVERRIDEFOLDER), Int32(110050), Int32(0)}) EXPECT_TRUE(node.IsInstanceOf(type));
  EXPECT_FALSE(node.IsInstanceOf(ID_PLUGINNODE_TAKE));
  ASSERT_NE(node.GetChildList(), nullptr);
  EXPECT_EQ(node.GetChildList()->GetOwner(), &node);
}

TEST(PluginNodeTest, FolderWithoutSlotsWritesNameFormAndReadsBackIntoOneSlot) {
  PluginNode folder(ID_PLUGINNODE_OVERRIDEFOLDER);
  folder.SetName(String("Object"));
  const Bytes first = WriteNode(folder);
  const Chunk tree = ParseChunks(first);
  const Chunk* data = tree.First(CHUNK_PLUGINNODE_DATA);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->level, 0);
  EXPECT_EQ(data->values, 3);  // id, 0, name and nothing else

  PluginNode read;
  ASSERT_TRUE(ReadNodeBody(read, first));
  EXPECT_EQ(read.GetPluginId(), ID_PLUGINNODE_OVERRIDEFOLDER);
  EXPECT_TRUE(read.GetName() == String("Object"));
  ASSERT_EQ(read.GetSlotCount(), 1);
  ASSERT_NE(read.GetSlotPayload(0), nullptr);
  EXPECT_EQ(read.GetSlotPayload(0)->GetNode(), &read);

  // Written again through its slot (index 0 is the same Int32 0): the same bytes, name and all.
  const Bytes second = WriteNode(read);
  EXPECT_TRUE(hfbytes::SameBytes(first, second));
  PluginNode again;
  ASSERT_TRUE(ReadNodeBody(again, second));
  EXPECT_EQ(WriteNode(again), second);
}

TEST(PluginNodeTest, UnknownSlotPayloadIsKeptByteForByteFromNewFilesOnly) {
  const Bytes slot = SlotChunk(123456, 0, 7, ForeignPayload);
  PluginNode read;
  ASSERT_TRUE(ReadNodeBody(read, slot));
  ASSERT_EQ(read.GetSlotCount(), 1);
  EXPECT_EQ(read.GetSlotPayload(0), nullptr);
  EXPECT_EQ(read.GetSlot(0)->rawLevel, 7);

  const Bytes written = WriteNode(read);
  const Chunk root = ParseChunks(written);
  ASSERT_NE(root.First(CHUNK_PLUGINNODE_DATA), nullptr);
  EXPECT_EQ(root.First(CHUNK_PLUGINNODE_DATA)->level, 7);
  // The kept body follows the slot header unchanged and closes the node's output.
  Bytes payload = WriteToMemory(ForeignPayload);
  payload.push_back(HyperFileTag::ChunkEnd);
  ASSERT_GE(written.size(), payload.size());
  EXPECT_TRUE(std::equal(payload.begin(), payload.end(), written.end() - static_cast<long>(payload.size())));

  // A copy keeps the bytes too.
  PluginNode copy;
  ASSERT_TRUE(read.CopyNode(&copy, COPYFLAGS_KEEP_IDENTITY, nullptr));
  EXPECT_EQ(WriteNode(copy), written);

  PluginNode old;
  ASSERT_TRUE(ReadNodeBody(old, slot, kOldVersion));
  ASSERT_EQ(old.GetSlotCount(), 1);
  EXPECT_EQ(old.GetSlot(0)->rawBytes, nullptr);
  EXPECT_TRUE(ParseChunks(WriteNode(old)).All(CHUNK_PLUGINNODE_DATA).empty());
}

TEST(PluginNodeTest, SlotIndexZeroReplacesSlotsAndOutOfOrderIndicesAreRefused) {
  const Bool emptyPayload = true;
  auto nothing = [&](HyperFile&) { return emptyPayload; };
  const Bytes twoSlots =
      Concat(SlotChunk(ID_PLUGINNODE_HOOKENTRY, 0, 0, nothing), SlotChunk(ID_PLUGINNODE_OVERRIDEFOLDER, 1, 0, nothing));
  PluginNode node;
  ASSERT_TRUE(ReadNodeBody(node, twoSlots));
  ASSERT_EQ(node.GetSlotCount(), 2);
  EXPECT_EQ(node.GetSlot(1)->pluginId, ID_PLUGINNODE_OVERRIDEFOLDER);

  // A further index 0 starts over; a gap (index 5 of 1) and a negative index are skipped.
  const Bytes more = Concat(Concat(SlotChunk(ID_PLUGINNODE_HOOKENTRY, 0, 0, nothing),
                                   SlotChunk(ID_PLUGINNODE_HOOKENTRY, 5, 0, nothing)),
                            SlotChunk(ID_PLUGINNODE_HOOKENTRY, -1, 0, nothing));
  Int32 error = 0;
  ASSERT_TRUE(ReadNodeBody(node, more, kCurrentVersion, &error));
  EXPECT_EQ(error, 0);
  ASSERT_EQ(node.GetSlotCount(), 1);
  EXPECT_EQ(node.GetSlot(0)->pluginId, ID_PLUGINNODE_HOOKENTRY);
}

TEST(PluginNodeTest, CopyFlagsChooseSlotsAndChildren) {
  PluginNode* source = TakeNode::Alloc();
  ASSERT_NE(source, nullptr);
  PluginNode* child = PluginNode::ConstructWithId(ID_PLUGINNODE_OVERRIDEFOLDER);
  child->InsertUnderLast(source);

  const struct {
    Int32 flags;
    Bool slots;
    Bool children;
  } cases[] = {
      {0, true, true},
      {COPYFLAGS_LIST_CLONE, true, false},
      {COPYFLAGS_PLUGINNODE_NO_SLOTS, false, true},
  };
  for (const auto& c : cases) {
    PluginNode dest(ID_PLUGINNODE_TAKE);
    ASSERT_TRUE(source->CopyNode(&dest, c.flags, nullptr)) << c.flags;
    EXPECT_EQ(dest.GetSlotCount(), c.slots ? 1 : 0) << c.flags;
    if (c.slots) {
      BaseTakeData* data = dynamic_cast<BaseTakeData*>(dest.GetSlotPayload(0));
      ASSERT_NE(data, nullptr);
      EXPECT_EQ(data->GetNode(), &dest);
      EXPECT_EQ(data->GetFolderList()->GetCount(), 1);
    }
    EXPECT_EQ(dest.GetDown() != nullptr, c.children) << c.flags;
  }

  GeListNode* clone = source->GetClone(0, nullptr);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetType(), ID_PLUGINNODE_TAKE);
  EXPECT_TRUE(ParseChunks(WriteNode(*static_cast<PluginNode*>(clone))) == ParseChunks(WriteNode(*source)));
  FreeListNode(clone);
  TakeNode::Free(source);
}

TEST(PluginNodeTest, PayloadTable) {
  const struct {
    Int32 id;
    Bool known;
  } cases[] = {
      {ID_PLUGINNODE_OMSETTINGS, true},     {ID_PLUGINNODE_TLSETTINGS, true}, {ID_PLUGINNODE_TAKE, true},
      {ID_PLUGINNODE_OVERRIDEFOLDER, true}, {ID_PLUGINNODE_OVERRIDEGROUP, true},
      {ID_PLUGINNODE_HOOKENTRY, true},      {0, false},                       {987654, false},
  };
  for (const auto& c : cases) {
    Bool known = !c.known;
    NodeData* data = AllocPluginNodeData(c.id, known);
    EXPECT_EQ(known, c.known) << c.id;
    EXPECT_EQ(data != nullptr, c.known) << c.id;
    if (data) {
      EXPECT_EQ(data->GetNode(), nullptr);
      FreeNodeDataObject(data);
    }
  }
}

}  // namespace
}  // namespace takes_test
