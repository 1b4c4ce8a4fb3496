// The one table from plug-in id to payload class of plug-in nodes.
#include "c4d_gvnodedata.h"
#include "c4d_gvnodemaster.h"
#include "c4d_memory.h"
#include "c4d_overridedata.h"
#include "c4d_overridegroup.h"
#include "c4d_pluginnode.h"
#include "c4d_scenehook_settings.h"
#include "c4d_takedata.h"

namespace scenedoc {

NodeData* AllocPluginNodeData(Int32 pluginId, Bool& known) {
  known = true;
  switch (pluginId) {
    case ID_PLUGINNODE_GVNODE:
      return NewObj<GvRealNodeData>();
    case ID_PLUGINNODE_GVGROUP:
      return NewObj<GvRealGroupData>();
    case ID_PLUGINNODE_GVMASTER:
      return NewObj<GvRealNodeMasterData>();
    case ID_PLUGINNODE_GVOPERATOR:
    case ID_PLUGINNODE_GVOPERATOR2:
      return NewObj<GvOperatorData>(pluginId);
    case ID_PLUGINNODE_OMSETTINGS:
      return NewObj<OMSettings>();
    case ID_PLUGINNODE_TLSETTINGS:
      return NewObj<TLSettings>();
    case ID_PLUGINNODE_TAKE:
      return NewObj<BaseTakeData>();
    case ID_PLUGINNODE_OVERRIDE:
      return NewObj<BaseOverrideData>();
    case ID_PLUGINNODE_OVERRIDEGROUP:
      return NewObj<OverrideGroupData>();
    case ID_PLUGINNODE_OVERRIDEENTRY:
      // Member entries hold backup tags; giving them a payload lets them work like groups.
      return NewObj<OverrideTagsData>();
    case ID_PLUGINNODE_OVERRIDEFOLDER:
    case ID_PLUGINNODE_HOOKENTRY:
      return NewObj<NodeData>();
    default:
      // Other ids are not part of this build: their chunks are kept as raw bytes and written
      // back unchanged.
      known = false;
      return nullptr;
  }
}

NodeData* AllocPluginNodeData(GeListNode*, Int32 pluginId, Bool& known) { return AllocPluginNodeData(pluginId, known); }

}  // namespace scenedoc
