/*
 * Gives payloads neutral defaults and passes their tag requests on to the installed node-kind
 * services, so the base class needs no tag code.
 */
#include "c4d_nodedata.h"

#include "c4d_baselist2d.h"
#include "c4d_nodefactory.h"

namespace scenedoc {

Bool NodeData::CopyTo(PrivateChunk*, Int32, LinkTranslation*) const { return true; }
Bool NodeData::Init() { return true; }
void NodeData::Free() {}
Bool NodeData::ReadData(HyperFile*, Int32, Int32) { return false; }
Bool NodeData::QueryAux(Int32, void*, void*) { return false; }
Int32 NodeData::GetChunkType() const { return 5154; }
Bool NodeData::Message(GeListNode*, Int32, void*) { return false; }

BaseList2D* NodeData::GetTag(Int32 type) const {
  const NodeKindServices& services = GetNodeKindServices();
  // The owner must be set and be an object before the service is called, so the service is handed
  // only object nodes.
  if (!_node || !services.getTag || !_node->IsInstanceOf(NODETYPE_OBJECTBASE)) return nullptr;
  return services.getTag(_node, type);
}

BaseList2D* NodeData::MakeTag(Int32 type) {
  const NodeKindServices& services = GetNodeKindServices();
  if (!_node || !services.makeTag || !_node->IsInstanceOf(NODETYPE_OBJECTBASE)) return nullptr;
  return services.makeTag(_node, type);
}

}  // namespace scenedoc
