/*
 * Keeps one plug-in node as the payload of an expression tag and forwards writing, reading and
 * copying to it. Init builds that node and has to succeed before Write or ReadData, which return
 * false without one. BaseTag calls Init right after attaching the payload, before it reads or
 * copies data into it.
 */
#include "c4d_expressiontag.h"

#include "c4d_basetag.h"
#include "c4d_gvnodemaster.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_pluginnode.h"

namespace scenedoc {

GvExpressionData::~GvExpressionData() { Free(); }

GvExpressionData* GvExpressionData::Alloc() { return NewObj<GvExpressionData>(); }

GvRealNodeMasterData* GvExpressionData::GetMaster() const {
  return _node ? dynamic_cast<GvRealNodeMasterData*>(_node->GetSlotPayload(0)) : nullptr;
}

// Calling it again keeps the existing node and its graph.
Bool GvExpressionData::Init() {
  if (_node) return true;
  _node = PluginNode::ConstructWithId(ID_PLUGINNODE_GVMASTER);
  if (!_node) return false;
  if (!_node->SetSingleNodeData(ID_PLUGINNODE_GVMASTER)) {
    // A node without its master must not stay, since the check at the top would take it as ready.
    PluginNode::Free(_node);
    return false;
  }
  return true;
}

void GvExpressionData::Free() { PluginNode::Free(_node); }

Bool GvExpressionData::Write(HyperFile* hf) const {
  return hf && _node && _node->WriteChunk(hf, TAG_EXPRESSION);
}

Bool GvExpressionData::ReadData(HyperFile* hf, Int32, Int32) {
  return hf && _node && _node->ReadChunk(hf, true);
}

Bool GvExpressionData::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  GvExpressionData* to = dynamic_cast<GvExpressionData*>(dest);
  if (!to || !_node) return false;
  if (to == this) return true;
  // A destination that has no node yet gets one first, as CopyNode needs a target.
  if (!to->_node && !to->Init()) return false;
  return _node->CopyNode(to->_node, flags, translation);
}

}  // namespace scenedoc
