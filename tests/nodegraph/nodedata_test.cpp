// Node data of graph nodes: allocation, ports and wires in memory, the container the node data
// writes, and what reading makes of stored vectors, port ids, kinds, values and counts.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "nodegraph_fixture.h"

namespace nodegraph_test {
namespace {

// For a positive float, adding 1 to its bits gives the next larger value. 230/255 is about 0.902,
// where neighbours lie 2^-24 apart, so 8 steps are a shift of roughly 0.0000005. The bits go
// through memcpy because reading a float through an integer pointer is undefined.
Float32 GreyStep(Int32 ulps) {
  Float32 grey = static_cast<Float32>(230.0 / 255.0);
  Int32 bits = 0;
  std::memcpy(&bits, &grey, sizeof(bits));
  bits += ulps;
  std::memcpy(&grey, &bits, sizeof(bits));
  return grey;
}

TEST(GvNodeAllocTest, SlotsByOperator) {
  const struct {
    Int32 op;
    Bool made;
    Int32 slot0;
  } cases[] = {
      {ID_PLUGINNODE_GVOPERATOR, true, ID_PLUGINNODE_GVGROUP},
      {ID_PLUGINNODE_GVOPERATOR2, true, ID_PLUGINNODE_GVNODE},
      {400001000, false, 0},  // an operator without payload class gives no node
  };
  for (const auto& c : cases) {
    NodePtr node(GvNodeAlloc(c.op));
    ASSERT_EQ(node != nullptr, c.made) << c.op;
    // The operator without a payload class has passed its check at this point and has no slots to
    // look at.
    if (!node) continue;
    EXPECT_EQ(node->GetType(), c.op);
    ASSERT_EQ(node->GetSlotCount(), 2);
    EXPECT_EQ(node->GetSlot(0)->pluginId, c.slot0);
    EXPECT_EQ(node->GetSlot(1)->pluginId, c.op);
    const GvRealNodeData* data = GetGvNodeData(node.get());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetType(), c.slot0);
    // Holds for the group row too: group data reports its own type but still counts as node data.
    EXPECT_TRUE(data->IsInstanceOf(ID_PLUGINNODE_GVNODE));
    EXPECT_EQ(data->GetNode(), node.get());
    const auto* op = dynamic_cast<const GvOperatorData*>(node->GetSlotPayload(1));
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->GetOperatorId(), c.op);
    // Init gave the node's container its two sub-containers.
    EXPECT_NE(node->GetDataInstance()->GetContainerInstance(1000), nullptr);
    EXPECT_NE(node->GetDataInstance()->GetContainerInstance(1001), nullptr);
    // A node allocated on its own has no number yet; inside a master's graph the numbers start at
    // GV_FIRST_NODE_NUMBER.
    EXPECT_EQ(data->number, -1);
    // Both entries start at the largest Int32, not at 0.
    EXPECT_EQ(data->entry102, 2147483647);
    EXPECT_EQ(data->entry103, 2147483647);
  }
}

TEST(GvNodeAllocTest, PayloadClassesOfTheGraphIds) {
  const struct {
    Int32 id;
    Int32 type;  // GetType of the payload made; 0 for the master and operators
  } cases[] = {
      {ID_PLUGINNODE_GVNODE, ID_PLUGINNODE_GVNODE},
      {ID_PLUGINNODE_GVGROUP, ID_PLUGINNODE_GVGROUP},
      {ID_PLUGINNODE_GVMASTER, 0},
      {ID_PLUGINNODE_GVOPERATOR, 0},
      {ID_PLUGINNODE_GVOPERATOR2, 0},
  };
  for (const auto& c : cases) {
    Bool known = false;
    NodeData* data = AllocPluginNodeData(c.id, known);
    EXPECT_TRUE(known) << c.id;
    ASSERT_NE(data, nullptr) << c.id;
    // The casts sort the payloads by class, so a row runs only the checks that fit it. The type
    // column is read only for node data, which is why 0 can stand in the other rows.
    if (const auto* node = dynamic_cast<const GvRealNodeData*>(data)) {
      EXPECT_EQ(node->GetType(), c.type) << c.id;
    }
    if (const auto* op = dynamic_cast<const GvOperatorData*>(data)) {
      EXPECT_EQ(op->GetOperatorId(), c.id);
    }
    // Checks both directions: the master id gives a master, and none of the other ids does.
    EXPECT_EQ(dynamic_cast<const GvRealNodeMasterData*>(data) != nullptr, c.id == ID_PLUGINNODE_GVMASTER) << c.id;
    // The payload was never put into a slot, so no node frees it.
    FreeNodeDataObject(data);
  }
}

TEST(GvNodeAllocTest, SlotChunkOutsideTheSlotsIsSkippedAndTheNodeKept) {
  NodePtr node(GvNodeAlloc(kPlainOperator));
  DataOf(node.get())->AddPort(GV_PORT_INPUT, 10001, 1, 1500, 15);
  const Bytes good = WriteNode(*node);
  // One more slot chunk, numbered far beyond the two slots, just before the node's chunk end.
  const Bytes stray = WriteToMemory([](HyperFile& hf) {
    return hf.WriteChunkStart(CHUNK_PLUGINNODE_DATA, 5) && hf.WriteInt32(ID_PLUGINNODE_GVNODE) && hf.WriteInt32(7) &&
           hf.WriteString(String()) && hf.WriteContainer(BaseContainer()) && hf.WriteChunkEnd();
  });
  // An empty stray chunk would leave the bytes unchanged, and the test would pass without having
  // tested the skip.
  ASSERT_FALSE(stray.empty());
  Bytes damaged = good;
  // The last byte of the good file closes the node's chunk. Inserting before it puts the stray
  // chunk inside the node, after its two real slots.
  damaged.insert(damaged.end() - 1, stray.begin(), stray.end());
  PluginNode back;
  Int32 error = 0;
  ASSERT_TRUE(ReadNode(back, damaged, &error));
  EXPECT_EQ(error, 0);
  ASSERT_EQ(back.GetSlotCount(), 2);
  ASSERT_NE(GetGvNodeData(&back), nullptr);
  const GvRealPort* port = DataOf(&back)->FindPort(1500);
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->mainId, 10001);
  // The skipped chunk leaves no trace: the node writes the same bytes as before the damage.
  EXPECT_EQ(WriteNode(back), good);
}

TEST(GvPortTest, NewIdsFindAndWires) {
  NodePtr a(GvNodeAlloc(kPlainOperator));
  NodePtr b(GvNodeAlloc(kPlainOperator));
  GvRealNodeData* da = DataOf(a.get());
  GvRealNodeData* db = DataOf(b.get());
  // Asking for an id does not reserve it. The node has no ports yet and answers 1000, and the
  // AddPort that follows gets the same 1000.
  EXPECT_EQ(da->NewPortId(), 1000);
  GvRealPort* out = da->AddPort(GV_PORT_OUTPUT, 50001, 1, -1, 15);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->portId, 1000);
  EXPECT_EQ(da->AddPort(GV_PORT_INPUT, 10001, 1, 1700, 15)->portId, 1700);
  // A new id is one above the largest in use, here 1700, and the gap between 1000 and 1700 is not
  // filled.
  EXPECT_EQ(da->NewPortId(), 1701);
  EXPECT_EQ(da->GetInputCount(), 1);
  EXPECT_EQ(da->GetOutputCount(), 1);
  EXPECT_EQ(da->FindPort(1000), out);
  EXPECT_EQ(da->FindPort(5), nullptr);
  // Inputs are searched first.
  GvRealPort* sameIdInput = da->AddPort(GV_PORT_INPUT, 10002, 1, 1000, 15);
  // AddPort accepted an explicit id that the output already has, so an id can occur once on each
  // side. The same search gave the output a moment ago and now gives the input.
  EXPECT_EQ(da->FindPort(1000), sameIdInput);

  GvRealPort* in = db->AddPort(GV_PORT_INPUT, 10001, 1, -1, 15);
  GvRealPort* in2 = db->AddPort(GV_PORT_INPUT, 10002, 1, -1, 15);
  // A wire needs both a source node and a source port; with either missing, Connect refuses.
  EXPECT_FALSE(in->Connect(nullptr, out, b.get()));
  EXPECT_FALSE(in->Connect(a.get(), nullptr, b.get()));
  ASSERT_TRUE(in->Connect(a.get(), out, b.get()));
  ASSERT_TRUE(in->Connect(a.get(), out, b.get()));  // the same pair is listed once
  ASSERT_TRUE(in2->Connect(a.get(), out, b.get()));
  // Three calls of Connect succeeded, but in was connected twice to the same output, so only in
  // and in2 are listed.
  EXPECT_EQ(out->GetDestCount(), 2);
  EXPECT_EQ(in->GetConnection().sourceData, da);
  EXPECT_EQ(in->GetConnection().destData, db);
  EXPECT_EQ(in->GetConnection().destPort, in);

  in2->Disconnect();
  EXPECT_FALSE(in2->IsWired());
  EXPECT_EQ(out->GetDestCount(), 1);

  // Deleting the source node leaves the input unwired; deleting a wired input leaves the
  // output without it.
  NodePtr c(GvNodeAlloc(kPlainOperator));
  GvRealPort* in3 = DataOf(c.get())->AddPort(GV_PORT_INPUT, 10001, 1, -1, 15);
  ASSERT_TRUE(in3->Connect(a.get(), out, c.get()));
  c.reset();
  // in3 had raised the count to 2. Freeing its node takes it off the list again and leaves in.
  EXPECT_EQ(out->GetDestCount(), 1);
  a.reset();
  // The input belongs to b, which is still alive, so it may be read here. The pointers out and da
  // went with a and must not be used any more.
  EXPECT_FALSE(in->IsWired());
}

TEST(GvNodeDataTest, WrittenContainer) {
  NodePtr node(GvNodeAlloc(kPlainOperator));
  GvRealNodeData* data = DataOf(node.get());
  data->entry100 = 3;
  data->entry102 = 4;
  data->entry103 = 5;
  GvRealPort* in = data->AddPort(GV_PORT_INPUT, 10001, 9, 1001, 400006001);
  in->name = String("Input");
  in->entry102 = 6;
  data->AddPort(GV_PORT_OUTPUT, 50001, 1, 1002, 15);

  const BaseContainer written = FirstContainer(WriteToMemory([&](HyperFile& hf) { return data->Write(&hf); }));
  // Inputs are stored from 1000000 and outputs from 2000000, each block right after its count. The
  // test compares by index, so it fixes the order of the entries and not only their presence.
  const Int32 order[] = {100, 200, 1000000, 201, 2000000, 102, 103};  // no 101 while the vector is unset
  for (Int32 i = 0; i < Int32(std::size(order)); ++i) EXPECT_EQ(written.GetIndexId(i), order[i]) << i;
  EXPECT_EQ(written.GetIndexId(7), -1);
  EXPECT_EQ(written.GetInt32(100), 3);
  EXPECT_EQ(written.GetInt32(200), 1);
  EXPECT_EQ(written.GetInt32(201), 1);
  EXPECT_EQ(written.GetInt32(102), 4);
  EXPECT_EQ(written.GetInt32(103), 5);
  const BaseContainer* port = written.GetContainerInstance(1000000);
  ASSERT_NE(port, nullptr);
  const struct {
    Int32 id;
    Int32 value;
  } entries[] = {{100, 10001}, {101, 1001}, {102, 6}, {103, 1}, {104, 400006001}, {105, 9}};
  for (const auto& e : entries) {
    // The position in the table is the expected index in the container. This works because e is a
    // reference into the table; a copy would have an unrelated address.
    EXPECT_EQ(port->GetIndexId(Int32(&e - entries)), e.id);
    EXPECT_EQ(port->GetInt32(e.id), e.value) << e.id;
  }
  EXPECT_TRUE(port->GetString(106) == String("Input"));
  // The port's value comes last, after the name at index 6.
  EXPECT_EQ(port->GetIndexId(7), 107);
}

// A stored vector whose three components all lie within 8 float steps of 230/255 counts as not
// set, and the node keeps its default of 97, 98, 100. One component 9 steps away is enough to keep
// the stored vector.
TEST(GvNodeDataTest, StoredVectorReadsBack) {
  const struct {
    const char* what;
    Bool stored;
    Vector written;
    Bool set;
    Vector read;
  } cases[] = {
      {"none", false, Vector(), false, Vector(97, 98, 100)},
      {"grey", true, Vector(230.0 / 255.0, 230.0 / 255.0, 230.0 / 255.0), false, Vector(97, 98, 100)},
      {"grey within 8 units", true, Vector(GreyStep(8), GreyStep(-8), GreyStep(3)), false, Vector(97, 98, 100)},
      {"one component 9 units off", true, Vector(GreyStep(9), GreyStep(0), GreyStep(0)), true,
       Vector(GreyStep(9), GreyStep(0), GreyStep(0))},
      {"colour", true, Vector(0.25, 0.5, 1.0), true, Vector(0.25, 0.5, 1.0)},
  };
  for (const auto& c : cases) {
    NodePtr node(GvNodeAlloc(kPlainOperator));
    GvRealNodeData* data = DataOf(node.get());
    data->vector = c.written;
    // This flag decides whether the vector is written at all, so the first case stores none and
    // the default must come back.
    data->vectorSet = c.stored;
    const Bytes first = WriteNode(*node);
    PluginNode back;
    ASSERT_TRUE(ReadNode(back, first)) << c.what;
    const GvRealNodeData* read = GetGvNodeData(&back);
    ASSERT_NE(read, nullptr) << c.what;
    EXPECT_EQ(read->vectorSet, c.set) << c.what;
    // The comparison is exact. It can be, because the components expected from the file are values
    // a 32-bit float holds without rounding.
    EXPECT_EQ(read->vector.x, c.read.x) << c.what;
    EXPECT_EQ(read->vector.y, c.read.y) << c.what;
    EXPECT_EQ(read->vector.z, c.read.z) << c.what;
    EXPECT_FALSE(read->legacy);
  }
}

TEST(GvNodeDataTest, PortIdsKindsNamesAndValuesOnRead) {
  struct Case {
    const char* what;
    Int32 op;            // plug-in id of the reading node
    Bool group;
    Int32 level;
    Int32 version;
    // Main and port ids as stored in the file; the fields from inKind on say what the node must
    // hold after reading.
    Int32 inMain, inId, outMain, outId;
    Int32 inKind, outKind;  // expected
    Int32 inIdRead, outIdRead;
    // Whether the stored name and the stored value must arrive. PortContainer stores both in every
    // case, so false means that reading leaves them out.
    Bool named, valued;
  };
  const Int32 generic = GV_PORTKIND_GENERIC;
  const Case cases[] = {
      {"plain node keeps its kinds", kPlainOperator, false, 5, kCurrentVersion, 5, 1200, 5, 1300, 15, 15, 1200, 1300, true, false},
      {"port id 0 and -1 take new ids", kPlainOperator, false, 5, kCurrentVersion, 5, 0, 5, -1, 15, 15, 1000, 1001, true, false},
      {"new ids above the largest", kPlainOperator, false, 5, kCurrentVersion, 5, 4000, 5, 0, 15, 15, 4000, 4001, true, false},
      {"group ports inside their ranges", ID_PLUGINNODE_GVOPERATOR, true, 5, kCurrentVersion, 10000, 1200, 89999, 1300, 15, 15, 1200, 1300, true, false},
      {"group ports outside their ranges", ID_PLUGINNODE_GVOPERATOR, true, 5, kCurrentVersion, 9999, 1200, 49999, 1300, generic, generic, 1200, 1300, true, false},
      {"operator with generic ports", GV_OPERATOR_ALLPORTS, false, 5, kCurrentVersion, 5, 1200, 5, 1300, generic, generic, 1200, 1300, true, false},
      {"values from level 6", kPlainOperator, false, 6, kCurrentVersion, 5, 1200, 5, 1300, 15, 15, 1200, 1300, true, true},
      {"names from version 7960", kPlainOperator, false, 5, 7959, 5, 1200, 5, 1300, 15, 15, 1200, 1300, false, false},
  };
  for (const Case& c : cases) {
    NodePtr node(GvNodeAlloc(c.group ? ID_PLUGINNODE_GVOPERATOR : kPlainOperator));
    // Changes the id after the payload was made. This lets the generic-ports row read with plain
    // node data under another operator's id.
    node->SetPluginId(c.op);
    BaseContainer data;
    data.SetInt32(GV_NODE_INPUT_COUNT, 1);
    data.SetContainer(GV_NODE_FIRST_INPUT, PortContainer(c.inMain, c.inId, GV_PORT_INPUT));
    data.SetInt32(GV_NODE_OUTPUT_COUNT, 1);
    data.SetContainer(GV_NODE_FIRST_OUTPUT, PortContainer(c.outMain, c.outId, GV_PORT_OUTPUT));
    const Bytes bytes = WriteToMemory([&](HyperFile& hf) { return hf.WriteContainer(data); });
    const Bool ok = ReadFromMemory(
        bytes, [&](HyperFile& hf) { return DataOf(node.get())->ReadData(&hf, CHUNK_PLUGINNODE_DATA, c.level); },
        c.version);
    ASSERT_TRUE(ok) << c.what;
    GvRealNodeData* read = DataOf(node.get());
    ASSERT_EQ(read->GetInputCount(), 1) << c.what;
    ASSERT_EQ(read->GetOutputCount(), 1) << c.what;
    // Every port is stored with kind 15, so a generic result comes from reading. In a group, input
    // 10000 and output 89999 keep their kind, while input 9999 and output 49999 become generic.
    EXPECT_EQ(In(node.get(), 0)->kindId, c.inKind) << c.what;
    EXPECT_EQ(Out(node.get(), 0)->kindId, c.outKind) << c.what;
    // A stored id of 0 or -1 is replaced by a new one, inputs before outputs: 0 and -1 become 1000
    // and 1001. With 4000 on the input, the output's 0 becomes 4001.
    EXPECT_EQ(In(node.get(), 0)->portId, c.inIdRead) << c.what;
    EXPECT_EQ(Out(node.get(), 0)->portId, c.outIdRead) << c.what;
    EXPECT_EQ(In(node.get(), 0)->name == String("port"), c.named) << c.what;
    // The stored value is an Int32 but is taken over only from level 6; at level 5 the port's
    // value must have some other type.
    EXPECT_EQ(In(node.get(), 0)->value.GetType() == GeDataType::Int32, c.valued) << c.what;
    EXPECT_EQ(In(node.get(), 0)->entry102, -1) << c.what;
    EXPECT_EQ(In(node.get(), 0)->direction, GV_PORT_INPUT) << c.what;
  }
}

TEST(GvNodeDataTest, LegacyMarkBelowLevel2) {
  for (Int32 level : {0, 1, 2, 5}) {
    NodePtr node(GvNodeAlloc(kPlainOperator));
    // The container is empty, so the port counts are absent as well. That reads as a node without
    // ports and is no error.
    ASSERT_TRUE(ReadNodeData(*node, BaseContainer(), level)) << level;
    EXPECT_EQ(DataOf(node.get())->legacy, level < 2) << level;
  }
}

TEST(GvNodeDataTest, PortCountsTheContainerCannotHoldAreRefused) {
  const Int32 max = std::numeric_limits<Int32>::max();
  const struct {
    const char* what;
    Int32 inputs;
    Int32 subs;  // input sub-containers present
    Bool ok;
  } cases[] = {
      {"matching", 2, 2, true},       {"none", 0, 0, true},
      {"negative", -1, 0, false},     {"one beyond", 3, 2, false},
      {"huge", max, 2, false},        {"min", std::numeric_limits<Int32>::min(), 0, false},
  };
  for (const auto& c : cases) {
    NodePtr node(GvNodeAlloc(kPlainOperator));
    BaseContainer data;
    data.SetInt32(GV_NODE_INPUT_COUNT, c.inputs);
    // Writes as many ports as subs says, whatever count was stored above. In the one-beyond case
    // the count promises 3 and only two containers follow.
    for (Int32 i = 0; i < c.subs; ++i)
      data.SetContainer(GV_NODE_FIRST_INPUT + i, PortContainer(10000 + i, 1000 + i, GV_PORT_INPUT));
    Int32 error = 0;
    EXPECT_EQ(ReadNodeData(*node, data, 5, &error), c.ok) << c.what;
    // A refused count must also show as error -3 on the file, and an accepted one must leave no
    // error behind.
    EXPECT_EQ(error, c.ok ? 0 : -3) << c.what;
  }
}

TEST(GvNodeDataTest, CopyKeepsFieldsAndPortsButNoWires) {
  NodePtr a(GvNodeAlloc(kPlainOperator));
  NodePtr b(GvNodeAlloc(kPlainOperator));
  GvRealNodeData* data = DataOf(b.get());
  data->flags = 0x31;
  data->entry100 = 8;
  data->vector = Vector(1, 2, 3);
  data->vectorSet = true;
  GvRealPort* out = DataOf(a.get())->AddPort(GV_PORT_OUTPUT, 50001, 1, -1, 15);
  GvRealPort* in = data->AddPort(GV_PORT_INPUT, 10001, 4, 1234, 15);
  in->name = String("x");
  in->value = GeData(Int32(9));
  // The original is wired before cloning, so the copy has a wire it could wrongly take over.
  ASSERT_TRUE(in->Connect(a.get(), out, b.get()));

  NodePtr copy(static_cast<PluginNode*>(b->GetClone(COPYFLAGS_KEEP_IDENTITY, nullptr)));
  ASSERT_NE(copy, nullptr);
  const GvRealNodeData* to = GetGvNodeData(copy.get());
  ASSERT_NE(to, nullptr);
  // Of 0x31 only the bit 0x10 survives; 0x01 and 0x20 are dropped in the copy.
  EXPECT_EQ(to->flags, 0x10);
  EXPECT_EQ(to->entry100, 8);
  EXPECT_TRUE(to->vectorSet);
  EXPECT_EQ(to->vector.z, 3.0);
  ASSERT_EQ(to->GetInputCount(), 1);
  EXPECT_EQ(to->GetInput(0)->portId, 1234);
  EXPECT_EQ(to->GetInput(0)->entry105, 4);
  EXPECT_TRUE(to->GetInput(0)->name == String("x"));
  EXPECT_EQ(to->GetInput(0)->value.GetInt32(), 9);
  EXPECT_FALSE(to->GetInput(0)->IsWired());
  // Still only the original's input: the copy has not added itself to the output's list, nor has
  // it taken the original off.
  EXPECT_EQ(out->GetDestCount(), 1);
  // The bytes agree although one node is wired and the other is not, because a node does not write
  // its wires; the master does.
  EXPECT_EQ(WriteNode(*copy), WriteNode(*b)) << takes_test::DescribeDifference(WriteNode(*copy), WriteNode(*b));
}

// A helper that finds no node data or port fails the test that asks (its exception is the test's
// failure), where using what it found would end the whole program.
TEST(GvNodeDataTest, ANodeDataOrPortNotThereFailsTheTestThatAsks) {
  NodePtr node(GvNodeAlloc(kPlainOperator));
  ASSERT_NE(node, nullptr);
  // The node has data but no ports yet, so index 0 is already out of range. Once an input is
  // added, the same call finds it, while 1 and -1 still throw.
  EXPECT_THROW(In(node.get(), 0), std::runtime_error);
  EXPECT_THROW(Out(node.get(), 0), std::runtime_error);
  DataOf(node.get())->AddPort(GV_PORT_INPUT, 10001, 1, -1, 15);
  EXPECT_NE(In(node.get(), 0), nullptr);
  EXPECT_THROW(In(node.get(), 1), std::runtime_error);
  EXPECT_THROW(In(node.get(), -1), std::runtime_error);
  PluginNode bare;
  // A node without slots has no node data, and a node that has some is still no master; each
  // helper must notice its own case.
  EXPECT_THROW(DataOf(&bare), std::runtime_error);
  EXPECT_THROW(MasterDataOf(node.get()), std::runtime_error);
}

}  // namespace
}  // namespace nodegraph_test
