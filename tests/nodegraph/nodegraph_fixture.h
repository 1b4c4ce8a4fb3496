// Node graphs built in memory and passed through memory files: a master node with a few operator
// nodes under its root group, ports added and wired.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "c4d_basecontainer.h"
#include "c4d_gvnodedata.h"
#include "c4d_gvnodemaster.h"
#include "c4d_pluginnode.h"
#include "../takes/takes_fixture.h"

namespace nodegraph_test {

using namespace scenedoc;
using takes_test::Bytes;
using takes_test::kCurrentVersion;
using takes_test::ReadFromMemory;
using takes_test::WriteToMemory;

// An operator with a payload class that is not a group.
constexpr Int32 kPlainOperator = ID_PLUGINNODE_GVOPERATOR2;

struct NodeDeleter {
  void operator()(PluginNode* node) const { PluginNode::Free(node); }
};
using NodePtr = std::unique_ptr<PluginNode, NodeDeleter>;

// A plug-in node holding a node-graph master in its one slot.
inline NodePtr NewMasterNode() {
  NodePtr node(PluginNode::ConstructWithId(ID_PLUGINNODE_GVMASTER));
  if (node && !node->SetSingleNodeData(ID_PLUGINNODE_GVMASTER)) node.reset();
  return node;
}

inline GvRealNodeMasterData* MasterOf(const PluginNode* node) {
  return node ? dynamic_cast<GvRealNodeMasterData*>(node->GetSlotPayload(0)) : nullptr;
}
// The same for a test that goes on to use it: a node without one throws, which fails that test
// where using it would end the whole program.
inline GvRealNodeMasterData* MasterDataOf(const PluginNode* node) {
  GvRealNodeMasterData* master = MasterOf(node);
  if (master == nullptr) throw std::runtime_error("the node holds no node-graph master");
  return master;
}

// A new operator node appended under the parent.
inline PluginNode* AddNode(PluginNode* parent, Int32 operatorId = kPlainOperator) {
  PluginNode* node = GvNodeAlloc(operatorId);
  if (node) node->InsertUnderLast(parent);
  return node;
}

// A node's node data and its ports, for a test that goes on to use them: one that is missing throws,
// which fails that test with what was missing named, where using it would end the whole program.
inline GvRealNodeData* DataOf(const PluginNode* node) {
  GvRealNodeData* data = GetGvNodeData(node);
  if (data == nullptr) throw std::runtime_error("the node has no node data");
  return data;
}
inline GvRealPort* In(PluginNode* node, Int64 i) {
  GvRealNodeData* data = DataOf(node);
  if (i < 0 || i >= data->GetInputCount()) throw std::runtime_error("no input " + std::to_string(i));
  return data->GetInput(i);
}
inline GvRealPort* Out(PluginNode* node, Int64 i) {
  GvRealNodeData* data = DataOf(node);
  if (i < 0 || i >= data->GetOutputCount()) throw std::runtime_error("no output " + std::to_string(i));
  return data->GetOutput(i);
}

// Wires output o of source to input i of dest.
inline Bool Wire(PluginNode* source, Int64 o, PluginNode* dest, Int64 i) {
  return In(dest, i)->Connect(source, Out(source, o), dest);
}

// The node with its chunk around it, as a list writes it.
inline Bytes WriteNode(const GeListNode& node) {
  return WriteToMemory([&](HyperFile& hf) { return node.WriteChunk(&hf, PLUGINNODE_TYPE); });
}

inline Bool ReadNode(GeListNode& node, const Bytes& bytes, Int32* error = nullptr) {
  return ReadFromMemory(bytes, [&](HyperFile& hf) { return memfile::ReadNodeChunk(hf, node); }, kCurrentVersion,
                        nullptr, error);
}

// The container a payload wrote first (node data and master both begin with one).
inline BaseContainer FirstContainer(const Bytes& bytes) {
  BaseContainer data;
  ReadFromMemory(bytes, [&](HyperFile& hf) { return hf.ReadContainer(data, true); });
  return data;
}

// Sub-container of one port as the node data writes it.
inline BaseContainer PortContainer(Int32 mainId, Int32 portId, Int32 direction, Int32 kind = 15) {
  BaseContainer port;
  port.SetInt32(GV_PORT_MAINID, mainId);
  port.SetInt32(GV_PORT_PORTID, portId);
  port.SetInt32(GV_PORT_ENTRY102, -1);
  port.SetInt32(GV_PORT_DIRECTION, direction);
  port.SetInt32(GV_PORT_KIND, kind);
  port.SetInt32(GV_PORT_ENTRY105, 1);
  port.SetString(GV_PORT_NAME, String("port"));
  port.SetInt32(GV_PORT_VALUE, 7);
  return port;
}

// Reads a node-data container written as a file would hold it into the payload of the node.
inline Bool ReadNodeData(PluginNode& node, const BaseContainer& data, Int32 level, Int32* error = nullptr) {
  const Bytes bytes = WriteToMemory([&](HyperFile& hf) { return hf.WriteContainer(data); });
  return ReadFromMemory(bytes, [&](HyperFile& hf) { return DataOf(&node)->ReadData(&hf, CHUNK_PLUGINNODE_DATA, level); },
                        kCurrentVersion, nullptr, error);
}

}  // namespace nodegraph_test
