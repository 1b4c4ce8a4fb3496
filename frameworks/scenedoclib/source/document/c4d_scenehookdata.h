// Payload of the settings scene hook (100004808): eleven lists of plug-in nodes, two of them
// holding the settings nodes every document carries.
#pragma once

#include "c4d_nodedata.h"
#include "c4d_rootlist2d.h"
#include "scenedoc_types.h"

namespace scenedoc {

enum : Int32 {
  SCENEHOOKDATA_LIST_COUNT = 11,
  SCENEHOOKDATA_CHUNK_LEVEL = 2,
  SCENEHOOKDATA_SETTINGS_NODES = 4,  // nodes of each settings kind Init makes
};

class BaseSceneHookData : public NodeData {
 public:
  BaseSceneHookData() = default;
  // Deletes the lists with their nodes.
  ~BaseSceneHookData() override;

  // A new payload with all lists absent; null when out of memory.
  static BaseSceneHookData* Alloc();

  Bool Write(HyperFile* hf) const override;
  // Copies list 1 into the destination's list 1.
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  Int32 GetChunkLevel() const override { return SCENEHOOKDATA_CHUNK_LEVEL; }
  // Makes the missing lists and the eight settings nodes.
  Bool Init() override;
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;

  // List number 1 to 11; null outside or while absent.
  RootPluginNode* GetList(Int32 number) const;
  // The list the document adds its hook entries to (list 1).
  RootPluginNode* GetPluginNodeList() const { return GetList(1); }

 private:
  Bool MakeSettingsNodes(Int32 pluginId, RootPluginNode* list);

  RootPluginNode* _lists[SCENEHOOKDATA_LIST_COUNT] = {};
};

}  // namespace scenedoc
