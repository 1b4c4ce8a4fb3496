// GvRealNodeMaster: the payload (plug-in id 1001103) that owns a node graph. Its node list starts
// with the graph's root group node; group nodes hold their inner nodes as children. Wires live in
// the ports; the master writes them as one list of (node, port) pairs and restores them on read
// and copy, since the nodes they join are written apart.
#pragma once

#include "c4d_nodedata.h"
#include "c4d_rootlists.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseContainer;
class PluginNode;

enum : Int32 {
  GV_MASTER_CHUNK_LEVEL = 5,
  GV_MASTER_WIRE_COUNT = 100,
  GV_MASTER_FIRST_WIRE = 200,
  GV_FIRST_NODE_NUMBER = 1000,  // numbers the nodes of a graph while it is copied
};

// A graph node of the operator: slot 0 the node data (group data for the group operator), slot 1
// the operator data. Null when either payload cannot be made, so only operators the library knows
// give a node.
PluginNode* GvNodeAlloc(Int32 operatorId);

class GvRealNodeMasterData : public NodeData {
 public:
  GvRealNodeMasterData() = default;
  ~GvRealNodeMasterData() override;

  // The node list with a new root group node at its front.
  Bool Init() override;
  void Free() override;
  Int32 GetChunkLevel() const override { return GV_MASTER_CHUNK_LEVEL; }
  Bool Write(HyperFile* hf) const override;
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;
  // A clone of the node list with every wire made again between the cloned nodes.
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;

  RootPluginNode* GetNodeList() const { return _nodes; }
  // The graph's root group node; null when the list is empty.
  PluginNode* GetRoot() const;

 private:
  Bool MakeList();
  void FreeList();
  Bool RestoreWires(HyperFile* hf, const BaseContainer& wires) const;

  RootPluginNode* _nodes = nullptr;  // owned; its owner is the master's node
};

}  // namespace scenedoc
