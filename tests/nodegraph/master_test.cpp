// The node-graph master: a new graph, wires written as (node, port) pairs beside the node list,
// restored on read and on copy, counts and links a file can get wrong, and nested groups.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "memory_testing.h"
#include "nodegraph_fixture.h"

namespace nodegraph_test {
namespace {

// Root group with a source node, a nested group holding a middle node, and a sink:
//   source.out0 -> middle.in0, middle.out0 -> sink.in0, source.out0 -> sink.in1,
//   group.out0 -> sink.in2 (a group's own port).
struct Graph {
  // Owns the whole graph. The raw pointers below point into it and dangle once it is reset.
  NodePtr master;
  PluginNode* root = nullptr;
  PluginNode* source = nullptr;
  PluginNode* group = nullptr;
  PluginNode* middle = nullptr;
  PluginNode* sink = nullptr;
};

// Nodes are appended, so the root's children stand as source, group, sink, the order PlacesOf
// relies on. A port id of -1 lets the node pick a new one: sink's inputs get 1000, 1001 and 1002,
// middle's input and output get 1000 and 1001.
Graph MakeGraph() {
  Graph g;
  g.master = NewMasterNode();
  g.root = MasterDataOf(g.master.get())->GetRoot();
  g.source = AddNode(g.root);
  g.group = AddNode(g.root, ID_PLUGINNODE_GVOPERATOR);
  g.middle = AddNode(g.group);
  g.sink = AddNode(g.root);
  DataOf(g.source)->AddPort(GV_PORT_OUTPUT, 50001, 1, -1, 15);
  DataOf(g.group)->AddPort(GV_PORT_OUTPUT, 50002, 1, -1, 15);
  DataOf(g.middle)->AddPort(GV_PORT_INPUT, 10001, 1, -1, 15);
  DataOf(g.middle)->AddPort(GV_PORT_OUTPUT, 50003, 1, -1, 15);
  for (Int32 i = 0; i < 3; ++i) DataOf(g.sink)->AddPort(GV_PORT_INPUT, 10001 + i, 1, -1, 15);
  In(g.sink, 1)->name = String("second");
  EXPECT_TRUE(Wire(g.source, 0, g.middle, 0));
  EXPECT_TRUE(Wire(g.middle, 0, g.sink, 0));
  EXPECT_TRUE(Wire(g.source, 0, g.sink, 1));
  EXPECT_TRUE(Wire(g.group, 0, g.sink, 2));
  return g;
}

// The graph's nodes found by their place: root, then its children, the group's child.
struct Places {
  PluginNode* root;
  PluginNode* source;
  PluginNode* group;
  PluginNode* middle;
  PluginNode* sink;
};

// Walks by position, so it also works on a graph that was read or cloned and whose node pointers
// the test has never seen. It needs the shape MakeGraph builds: three children under the root and
// one inside the second of them.
Places PlacesOf(const PluginNode* masterNode) {
  PluginNode* root = MasterDataOf(masterNode)->GetRoot();
  auto* source = static_cast<PluginNode*>(root->GetDown());
  auto* group = static_cast<PluginNode*>(source->GetNext());
  return {root, source, group, static_cast<PluginNode*>(group->GetDown()), static_cast<PluginNode*>(group->GetNext())};
}

// Compares node and port pointers rather than ids, so a clone whose wires still lead into the
// original graph fails here.
void ExpectWired(const PluginNode* masterNode) {
  const Places p = PlacesOf(masterNode);
  const struct {
    PluginNode* dest;
    Int64 input;
    PluginNode* source;
  } wires[] = {{p.middle, 0, p.source}, {p.sink, 0, p.middle}, {p.sink, 1, p.source}, {p.sink, 2, p.group}};
  for (const auto& w : wires) {
    const GvConnection& c = In(w.dest, w.input)->GetConnection();
    EXPECT_EQ(c.sourceNode, w.source);
    EXPECT_EQ(c.sourcePort, Out(w.source, 0));
    EXPECT_EQ(c.destNode, w.dest);
  }
  // The loop looks at the wires from the inputs; this checks the other end, where source's output
  // must list both middle's input and sink's second one.
  EXPECT_EQ(Out(p.source, 0)->GetDestCount(), 2);
}

// Gives the master's body alone, without the node's chunk around it, so the wire container comes
// first in the bytes.
Bytes WriteMasterPayload(const PluginNode& masterNode) {
  return WriteToMemory([&](HyperFile& hf) { return MasterDataOf(&masterNode)->Write(&hf); });
}

TEST(GvMasterTest, NewMasterHoldsOneGroupNodeAndNoWires) {
  NodePtr master = NewMasterNode();
  ASSERT_NE(master, nullptr);
  const GvRealNodeMasterData* data = MasterOf(master.get());
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->GetNodeList()->GetCount(), 1);
  EXPECT_EQ(data->GetNodeList()->GetOwner(), master.get());
  const PluginNode* root = data->GetRoot();
  EXPECT_EQ(root->GetType(), ID_PLUGINNODE_GVOPERATOR);
  // The root is built like other group nodes, with group data in slot 0 and operator data in slot
  // 1.
  EXPECT_NE(dynamic_cast<const GvRealGroupData*>(root->GetSlotPayload(0)), nullptr);
  EXPECT_NE(dynamic_cast<const GvOperatorData*>(root->GetSlotPayload(1)), nullptr);

  const BaseContainer wires = FirstContainer(WriteMasterPayload(*master));
  // An unwired graph still writes its count, as the only entry. Index 1 is past the end and gives
  // the id -1.
  EXPECT_EQ(wires.GetIndexId(0), GV_MASTER_WIRE_COUNT);
  EXPECT_EQ(wires.GetInt32(GV_MASTER_WIRE_COUNT, -1), 0);
  EXPECT_EQ(wires.GetIndexId(1), -1);
}

TEST(GvMasterTest, WiresAreWrittenChildrenFirstAndRestoredOnRead) {
  Graph g = MakeGraph();
  const Bytes first = WriteNode(*g.master);

  // Children before their parent: middle (inside the group), then the group, then sink's three.
  ReadFromMemory(WriteMasterPayload(*g.master), [&](HyperFile& hf) {
    BaseContainer wires;
    EXPECT_TRUE(hf.ReadContainer(wires, true));
    EXPECT_EQ(wires.GetInt32(GV_MASTER_WIRE_COUNT), 4);
    // Port ids repeat between nodes: the destinations are 1000, 1000, 1001, 1002 and the sources
    // 1000, 1001, 1000, 1000. Taken as pairs they still differ, so the two lists pin the order of
    // the wires.
    const Int32 destPorts[] = {In(g.middle, 0)->portId, In(g.sink, 0)->portId, In(g.sink, 1)->portId,
                               In(g.sink, 2)->portId};
    const Int32 sourcePorts[] = {Out(g.source, 0)->portId, Out(g.middle, 0)->portId, Out(g.source, 0)->portId,
                                 Out(g.group, 0)->portId};
    // A wire takes four ids: source link, source port, destination link, destination port. For i =
    // 2 the ports are therefore at offsets 9 and 11 from the first wire.
    for (Int32 i = 0; i < 4; ++i) {
      EXPECT_EQ(wires.GetInt32(GV_MASTER_FIRST_WIRE + 4 * i + 1), sourcePorts[i]) << i;
      EXPECT_EQ(wires.GetInt32(GV_MASTER_FIRST_WIRE + 4 * i + 3), destPorts[i]) << i;
    }
    return true;
  });

  PluginNode back;
  ASSERT_TRUE(ReadNode(back, first));
  ExpectWired(&back);
  // Writing again must give the same bytes, which also covers what ExpectWired does not look at,
  // such as the port name and the order of the wires.
  EXPECT_EQ(WriteNode(back), first) << takes_test::DescribeDifference(WriteNode(back), first);
}

TEST(GvMasterTest, CopyRewiresTheClonedNodes) {
  Graph g = MakeGraph();
  NodePtr copy(static_cast<PluginNode*>(g.master->GetClone(COPYFLAGS_KEEP_IDENTITY, nullptr)));
  ASSERT_NE(copy, nullptr);
  ExpectWired(copy.get());
  const Places p = PlacesOf(copy.get());
  EXPECT_NE(p.source, g.source);
  EXPECT_EQ(DataOf(p.root)->number, GV_FIRST_NODE_NUMBER);
  // The numbers run down into a group before going on to its next sibling: root, source, group,
  // middle, sink. Numbering level by level would give sink 3 above the first instead of 4.
  EXPECT_EQ(DataOf(p.sink)->number, GV_FIRST_NODE_NUMBER + 4);
  EXPECT_EQ(Out(g.source, 0)->GetDestCount(), 2);  // the source graph is untouched
  // Inner nodes are new nodes (their payloads copy without the caller's flags): the same layout,
  // and the copy itself reads back and writes again unchanged.
  const Bytes copied = WriteNode(*copy);
  EXPECT_TRUE(takes_test::ParseChunks(copied) == takes_test::ParseChunks(WriteNode(*g.master)));
  PluginNode reread;
  ASSERT_TRUE(ReadNode(reread, copied));
  ExpectWired(&reread);
  EXPECT_EQ(WriteNode(reread), copied);

  // Deleting the original leaves the copy's wires alone.
  g.master.reset();
  // The node pointers in g dangle from here on, so the check finds its nodes through the copy
  // alone.
  ExpectWired(copy.get());

  // A copy that leaves out the slots copies no graph.
  PluginNode bare(ID_PLUGINNODE_GVMASTER);
  ASSERT_TRUE(copy->CopyNode(&bare, COPYFLAGS_PLUGINNODE_NO_SLOTS, nullptr));
  EXPECT_EQ(bare.GetSlotCount(), 0);
}

// A master body written by hand: the wire container and the node list of the graph.
Bytes MasterBody(const Graph& g, const BaseContainer& wires) {
  // ReadData takes the wire container first and the node list after it, so the order is fixed. The
  // links name nodes of g, which is why the list has to come from the same graph.
  return WriteToMemory([&](HyperFile& hf) {
    return hf.WriteContainer(wires) && MasterDataOf(g.master.get())->GetNodeList()->WriteChunk(&hf, CHUNK_PLUGINNODE_LIST);
  });
}

void AddWire(BaseContainer& wires, Int32 index, PluginNode* source, Int32 sourcePort, PluginNode* dest, Int32 destPort) {
  // Wire 0 takes the first four ids and wire 1 the next four, offsets 4 to 7. A null source is
  // allowed and stands for an empty link.
  const Int32 id = GV_MASTER_FIRST_WIRE + 4 * index;
  wires.SetLink(id, source);
  wires.SetInt32(id + 1, sourcePort);
  wires.SetLink(id + 2, dest);
  wires.SetInt32(id + 3, destPort);
}

// Each case puts one bad wire in front of a good one, so the good one is restored only if reading
// goes on after the skip.
TEST(GvMasterTest, WiresThatCannotBeRestoredAreSkipped) {
  Graph g = MakeGraph();
  // Only middle and sink have inputs, so clearing these two drops all four wires of MakeGraph.
  for (PluginNode* n : {g.middle, g.sink})
    for (Int64 i = 0; i < DataOf(n)->GetInputCount(); ++i) In(n, i)->Disconnect();
  const Int32 out = Out(g.source, 0)->portId;
  const Int32 sinkIn = In(g.sink, 1)->portId;
  NodePtr stranger(GvNodeAlloc(kPlainOperator));  // not part of the graph
  // The stranger's port carries the same id as source's output, so the port id cannot be the
  // reason for the skip; only the node's absence from the graph can.
  DataOf(stranger.get())->AddPort(GV_PORT_OUTPUT, 50001, 1, out, 15);

  const struct {
    const char* what;
    PluginNode* source;
    Int32 sourcePort;
    PluginNode* dest;
    Int32 destPort;
  } bad[] = {
      {"source link empty", nullptr, out, g.sink, sinkIn},
      {"unknown source port", g.source, 4242, g.sink, sinkIn},
      {"unknown destination port", g.source, out, g.sink, 4242},
      {"source outside the graph", stranger.get(), out, g.sink, sinkIn},
      {"input as source", g.sink, In(g.sink, 0)->portId, g.middle, In(g.middle, 0)->portId},
      {"output as destination", g.source, out, g.middle, Out(g.middle, 0)->portId},
  };
  for (const auto& b : bad) {
    BaseContainer wires;
    wires.SetInt32(GV_MASTER_WIRE_COUNT, 2);
    AddWire(wires, 0, b.source, b.sourcePort, b.dest, b.destPort);
    AddWire(wires, 1, g.source, out, g.sink, sinkIn);
    const Bytes body = MasterBody(g, wires);
    NodePtr master = NewMasterNode();
    Int32 error = 0;
    ASSERT_TRUE(ReadFromMemory(
        body, [&](HyperFile& hf) { return MasterDataOf(master.get())->ReadData(&hf, CHUNK_PLUGINNODE_DATA, 5); },
        kCurrentVersion, nullptr, &error))
        << b.what;
    EXPECT_EQ(error, 0) << b.what;
    const Places p = PlacesOf(master.get());
    // Three of the bad wires end at this same input. The count below could not tell which of the
    // two wires was restored, so the source is checked as well.
    EXPECT_EQ(In(p.sink, 1)->GetConnection().sourceNode, p.source) << b.what;
    Int32 wired = 0;
    for (PluginNode* n : {p.middle, p.sink})
      for (Int64 i = 0; i < DataOf(n)->GetInputCount(); ++i) wired += In(n, i)->IsWired();
    EXPECT_EQ(wired, 1) << b.what;
  }
}

TEST(GvMasterTest, WireCountsTheContainerCannotHoldAreRefused) {
  Graph g = MakeGraph();
  const struct {
    const char* what;
    Int32 count;
    Bool ok;
  } cases[] = {
      {"matching", 1, true},
      {"negative", -1, false},
      {"beyond the entries", 2, false},
      {"huge", std::numeric_limits<Int32>::max(), false},
  };
  for (const auto& c : cases) {
    BaseContainer wires;
    wires.SetInt32(GV_MASTER_WIRE_COUNT, c.count);
    // One wire is stored, so 1 is the largest count the container can back. The huge case also
    // matters for arithmetic: four ids per wire times the largest Int32 does not fit into 32 bits.
    AddWire(wires, 0, g.source, Out(g.source, 0)->portId, g.sink, In(g.sink, 1)->portId);
    const Bytes body = MasterBody(g, wires);
    NodePtr master = NewMasterNode();
    Int32 error = 0;
    EXPECT_EQ(ReadFromMemory(
                  body, [&](HyperFile& hf) { return MasterDataOf(master.get())->ReadData(&hf, CHUNK_PLUGINNODE_DATA, 5); },
                  kCurrentVersion, nullptr, &error),
              c.ok)
        << c.what;
    EXPECT_EQ(error, c.ok ? 0 : -3) << c.what;
  }
}

TEST(GvMasterTest, OldLevelsReadNothing) {
  NodePtr master = NewMasterNode();
  // The file is empty, so a single attempted read would fail. Success shows that level 4 returns
  // before touching the file, and the master keeps the root it was made with.
  ASSERT_TRUE(ReadFromMemory(Bytes(), [&](HyperFile& hf) {
    return MasterDataOf(master.get())->ReadData(&hf, CHUNK_PLUGINNODE_DATA, 4);
  }));
  EXPECT_EQ(MasterDataOf(master.get())->GetNodeList()->GetCount(), 1);
}

// Groups nested in groups, each inner node wired from the node above it.
NodePtr NestedGraph(Int32 depth) {
  NodePtr master = NewMasterNode();
  PluginNode* parent = MasterDataOf(master.get())->GetRoot();
  // The root needs an output because the first group is wired from it. Each pass then uses output
  // 0 of the node above, so depth 60 gives 60 wires.
  DataOf(parent)->AddPort(GV_PORT_OUTPUT, 50001, 1, -1, 15);
  for (Int32 i = 0; i < depth; ++i) {
    PluginNode* group = AddNode(parent, ID_PLUGINNODE_GVOPERATOR);
    DataOf(group)->AddPort(GV_PORT_INPUT, 10001, 1, -1, 15);
    DataOf(group)->AddPort(GV_PORT_OUTPUT, 50001, 1, -1, 15);
    EXPECT_TRUE(Wire(parent, 0, group, 0));
    parent = group;
  }
  return master;
}

// Follows first children only, which is enough for NestedGraph, where a node has at most one
// child. The root has no input and is not counted, so an intact graph gives exactly its depth.
Int32 CountWired(const PluginNode* masterNode) {
  Int32 wired = 0;
  for (const GeListNode* n = MasterDataOf(masterNode)->GetRoot(); n; n = n->GetDown()) {
    const GvRealNodeData* data = DataOf(static_cast<const PluginNode*>(n));
    if (data->GetInputCount() > 0 && data->GetInput(0)->IsWired()) ++wired;
  }
  return wired;
}

TEST(GvMasterTest, NestedGroupsWithinTheFileLimitRoundTrip) {
  NodePtr master = NestedGraph(60);
  const Bytes first = WriteNode(*master);
  PluginNode back;
  ASSERT_TRUE(ReadNode(back, first));
  EXPECT_EQ(CountWired(&back), 60);
  EXPECT_EQ(WriteNode(back), first);
  NodePtr copy(static_cast<PluginNode*>(back.GetClone(0, nullptr)));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(CountWired(copy.get()), 60);
}

TEST(GvMasterTest, GroupsNestedBeyondTheFileLimitFailCleanly) {
  NodePtr master = NestedGraph(300);
  const Bytes deep = WriteNode(*master);
  // Writing 300 levels must succeed, so that the failure below can only come from reading them.
  ASSERT_FALSE(deep.empty());
  PluginNode back;
  Int32 error = 0;
  EXPECT_FALSE(ReadNode(back, deep, &error));
  EXPECT_EQ(error, HYPERFILE_ERROR_FORMAT);
}

// The destructor also runs when an ASSERT leaves the test early; a countdown still pending would
// otherwise fail allocations in later tests.
struct FailuresOff {
  ~FailuresOff() {
    SetMemoryFailureCountdown(0);
    SetMemoryBlockCounting(false);
  }
};

// Reading and copying a graph while the n-th allocation fails: every failure path ends without a
// crash and gives back what it took; once no allocation fails, the graph is complete.
TEST(GvMasterAllocFailure, ReadAndCopyLeakNothingWhenMemoryFails) {
  FailuresOff off;
  Graph g = MakeGraph();
  // The graph and its bytes are made before the first countdown starts, so failures hit only the
  // step under test.
  const Bytes file = WriteNode(*g.master);
  const struct {
    const char* what;
    std::function<Bool(NodePtr&)> run;
  } steps[] = {
      {"read", [&](NodePtr& out) {
         // Constructing the node may be the allocation that fails, hence the check before reading
         // into it.
         out.reset(PluginNode::ConstructWithId(0));
         return out && ReadNode(*out, file);
       }},
      {"copy", [&](NodePtr& out) {
         out.reset(static_cast<PluginNode*>(g.master->GetClone(0, nullptr)));
         return out != nullptr;
       }},
  };
  for (const auto& step : steps) {
    Int failed = 0;
    // Each round moves the failure one allocation further. If a step made 40 allocations, rounds 1
    // to 40 would each hit one, and round 41 would finish untouched and leave the loop.
    for (Int n = 1; n < 100000; ++n) {
      SCOPED_TRACE(n);
      SetMemoryBlockCounting(true);
      SetMemoryFailureCountdown(n);
      NodePtr out;
      const Bool ok = step.run(out);
      // A countdown at 0 means the n-th allocation was reached. It has to be read before the next
      // line sets the same 0 to switch failures off, and they must be off before the checks, which
      // may allocate too.
      const Bool failureHappened = GetMemoryFailureCountdown() == 0;
      SetMemoryFailureCountdown(0);
      if (!failureHappened) {
        ASSERT_TRUE(ok) << step.what;
        ExpectWired(out.get());
        // The result is freed before the balance is taken, or its own blocks would count as
        // leaked.
        out.reset();
        EXPECT_EQ(GetMemoryBlockBalance(), 0) << step.what;
        break;
      }
      // A step may succeed although an allocation failed, so ok is only counted here; what must
      // hold in every round is the balance.
      failed += !ok;
      out.reset();
      EXPECT_EQ(GetMemoryBlockBalance(), 0) << step.what;
    }
    // Without at least one failed round, the loop would have shown nothing about the failure
    // paths.
    EXPECT_GT(failed, 0) << step.what;
  }
}

}  // namespace
}  // namespace nodegraph_test
