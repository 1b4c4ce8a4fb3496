/*
 * Registers a node plug-in with the host, passing the function that allocates a fresh node with
 * the document library's NewObj as its factory.
 */
#include "VEMRO_import_c4d_ObjNode.h"

#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Register.h"
#include "c4d_memory.h"

using namespace host;

namespace {

constexpr Int32 kNodeInfo = 0x40000000;

}  // namespace

NodeData* cObjectNode::Alloc() { return scenedoc::NewObj<cObjectNode>(); }

Bool RegisterObjNode() {
  return RegisterNodePlugin(vemro::ID_OBJECT_NODE, String("Vemro AcObject Node"), kNodeInfo,
                            cObjectNode::Alloc, nullptr, 0);
}
