// Expression tag payload (tag type 1001149): the tag owns one plug-in node whose single slot holds
// the node-graph master, so the tag carries a whole graph.
#pragma once

#include "c4d_nodedata.h"
#include "scenedoc_types.h"

namespace scenedoc {

class GvRealNodeMasterData;
class PluginNode;

class GvExpressionData : public NodeData {
 public:
  ~GvExpressionData() override;
  static GvExpressionData* Alloc();

  // The graph node with its master (and the master's root group).
  Bool Init() override;
  void Free() override;
  Bool Write(HyperFile* hf) const override;
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;

  PluginNode* GetGraphNode() const { return _node; }
  // The master of the graph node; null before Init.
  GvRealNodeMasterData* GetMaster() const;

 private:
  PluginNode* _node = nullptr;  // owned
};

}  // namespace scenedoc
