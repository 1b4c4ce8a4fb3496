// Payloads of node-graph nodes. Slot 0 of every graph node holds GvRealNodeData (GvRealGroupData
// for group operators) with the node's ports; slot 1 holds GvOperatorData naming the operator.
// The library keeps graphs so they survive a read, a write and a copy; it does not evaluate them.
#pragma once

#include "c4d_gvport.h"
#include "c4d_nodedata.h"
#include "c4d_ownedarray.h"
#include "c4d_pluginnode.h"
#include "c4d_vector.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseContainer;
class PluginNode;

// The owned ports of one side of a node.
using GvPortArray = OwnedArray<GvRealPort>;

enum : Int32 {
  GV_NODEDATA_CHUNK_LEVEL = 5,
  GV_OPERATOR_ALLPORTS = 1001143,     // every port of this operator reads with the generic kind
  GV_PORTKIND_GENERIC = 400006000,
  GV_FIRST_NEW_PORT_ID = 1000,
  // Node data container.
  GV_NODE_ENTRY100 = 100,
  GV_NODE_VECTOR = 101,
  GV_NODE_ENTRY102 = 102,
  GV_NODE_ENTRY103 = 103,
  GV_NODE_INPUT_COUNT = 200,
  GV_NODE_OUTPUT_COUNT = 201,
  GV_NODE_FIRST_INPUT = 1000000,
  GV_NODE_FIRST_OUTPUT = 2000000,
  // Port sub-containers.
  GV_PORT_MAINID = 100,
  GV_PORT_PORTID = 101,
  GV_PORT_ENTRY102 = 102,
  GV_PORT_DIRECTION = 103,
  GV_PORT_KIND = 104,
  GV_PORT_ENTRY105 = 105,
  GV_PORT_NAME = 106,
  GV_PORT_VALUE = 107,
};

class GvRealNodeData : public NodeData {
 public:
  GvRealNodeData() = default;
  ~GvRealNodeData() override = default;

  // Empty sub-containers 1000 and 1001 in the node's container when missing.
  Bool Init() override;
  Bool IsInstanceOf(Int32 type) const override { return type == ID_PLUGINNODE_GVNODE || type == 0; }
  Int32 GetType() const override { return ID_PLUGINNODE_GVNODE; }
  Int32 GetChunkLevel() const override { return GV_NODEDATA_CHUNK_LEVEL; }
  Bool Write(HyperFile* hf) const override;
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;
  // Fields and ports; wires are the master's business.
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;

  // A new port appended to the inputs (direction 1) or outputs; a port id of -1 takes
  // NewPortId. Null when out of memory.
  GvRealPort* AddPort(Int32 direction, Int32 mainId, Int32 entry105, Int32 portId, Int32 kindId);
  // One above the largest port id of the node, at least 1000.
  Int32 NewPortId() const;
  // The first input, else output, with the port id; null when none.
  GvRealPort* FindPort(Int32 portId) const;

  Int64 GetInputCount() const { return _inputs.GetCount(); }
  Int64 GetOutputCount() const { return _outputs.GetCount(); }
  GvRealPort* GetInput(Int64 index) const { return _inputs.Get(index); }
  GvRealPort* GetOutput(Int64 index) const { return _outputs.Get(index); }

  Int32 number = -1;  // the node's position while its graph is copied
  Int32 kindField = 1001142;
  Int32 flags = 0;
  Int32 entry100 = 0;
  Vector vector;
  Bool vectorSet = false;
  Int32 entry102 = 2147483647;
  Int32 entry103 = 2147483647;
  Bool legacy = false;  // read from a chunk older than level 2

 private:
  Bool WritePorts(BaseContainer& data, Int32 countId, Int32 firstId, const GvPortArray& ports) const;
  Bool ReadPorts(HyperFile* hf, const BaseContainer& data, Int32 countId, Int32 firstId, Bool inputs, Int32 level);
  Bool CopyPorts(GvRealNodeData* to, const GvPortArray& ports, LinkTranslation* translation) const;

  GvPortArray _inputs;
  GvPortArray _outputs;
};

// Slot-0 payload of group nodes: the same data under its own type.
class GvRealGroupData : public GvRealNodeData {
 public:
  Int32 GetType() const override { return ID_PLUGINNODE_GVGROUP; }
};

// Slot-1 payload: the operator id only; nothing goes into the file.
class GvOperatorData : public NodeData {
 public:
  explicit GvOperatorData(Int32 operatorId) : _operatorId(operatorId) {}

  Bool Init() override { return true; }
  Int32 GetChunkLevel() const override { return 0; }
  Bool ReadData(HyperFile*, Int32, Int32) override { return true; }
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  Int32 GetOperatorId() const { return _operatorId; }

 private:
  Int32 _operatorId;
};

// The slot-0 node data of a graph node; null for anything else.
GvRealNodeData* GetGvNodeData(const PluginNode* node);

}  // namespace scenedoc
