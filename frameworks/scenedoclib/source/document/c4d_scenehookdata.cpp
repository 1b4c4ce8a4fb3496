/*
 * Keeps eleven numbered lists of plug-in nodes as the payload of one scene hook. Init creates the
 * lists and fills two of them with default settings nodes; ReadData then empties every list and
 * takes its nodes from the file. Write and ReadData share a fixed chunk sequence whose length
 * grows with the chunk level, so both must change together. Init has to run before Write or
 * ReadData, which fail while lists they need are absent.
 */
#include "c4d_scenehookdata.h"

#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_pluginnode.h"

namespace scenedoc {

namespace {

// Lists are made, written and read in this order of their numbers.
constexpr Int32 kListOrder[SCENEHOOKDATA_LIST_COUNT] = {8, 9, 10, 11, 1, 2, 3, 4, 5, 6, 7};
constexpr Int32 kSettingsNodesOm = 10;  // list of the 100004805 nodes
constexpr Int32 kSettingsNodesTl = 11;  // list of the 465001515 nodes

Bool WriteListChunk(HyperFile* hf, const RootPluginNode& list) { return list.WriteChunk(hf, CHUNK_PLUGINNODE_LIST); }

}  // namespace

BaseSceneHookData::~BaseSceneHookData() {
  for (RootPluginNode*& list : _lists) {
    RootList2D* head = list;
    // FreeRootList is given a base-class copy of the pointer, so the member itself is cleared
    // separately.
    if (head) FreeRootList(head);
    list = nullptr;
  }
}

BaseSceneHookData* BaseSceneHookData::Alloc() { return NewObj<BaseSceneHookData>(); }

RootPluginNode* BaseSceneHookData::GetList(Int32 number) const {
  if (number < 1 || number > SCENEHOOKDATA_LIST_COUNT) return nullptr;
  // Numbers start at 1, so list 8 sits at index 7.
  return _lists[number - 1];
}

Bool BaseSceneHookData::Init() {
  for (Int32 number : kListOrder) {
    RootPluginNode*& list = _lists[number - 1];
    if (!list) list = NewObj<RootPluginNode>();
    if (!list) return false;
  }
  // Existing lists are reused but nodes are appended each time, so a second Init would raise lists
  // 10 and 11 from four nodes to eight.
  return MakeSettingsNodes(ID_PLUGINNODE_OMSETTINGS, GetList(kSettingsNodesOm)) &&
         MakeSettingsNodes(ID_PLUGINNODE_TLSETTINGS, GetList(kSettingsNodesTl));
}

Bool BaseSceneHookData::MakeSettingsNodes(Int32 pluginId, RootPluginNode* list) {
  for (Int32 i = 0; i < SCENEHOOKDATA_SETTINGS_NODES; ++i) {
    PluginNode* node = PluginNode::ConstructWithId(pluginId);
    if (!node) return false;
    Bool known = false;
    NodeData* payload = AllocPluginNodeData(pluginId, known);
    if (!payload) {
      // The node is in no list yet, so it must be freed here.
      PluginNode::Free(node);
      return false;
    }
    payload->SetNode(node);
    payload->Init();
    node->SetNodeData(payload);
    list->Append(node);
  }
  return true;
}

Bool BaseSceneHookData::Write(HyperFile* hf) const {
  // Checked before the first chunk goes out, so a missing list leaves no partial output.
  for (Int32 number : {8, 9, 10, 11, 1, 2, 3, 4, 5}) {
    if (!GetList(number)) return false;
  }
  for (Int32 number : {8, 9, 10, 11}) {
    if (!WriteListChunk(hf, *GetList(number))) return false;
  }
  // A list of a former layout stays in the format as an empty one.
  RootPluginNode empty;
  if (!WriteListChunk(hf, empty)) return false;
  return WriteListChunk(hf, *GetList(1)) && WriteListChunk(hf, *GetList(2));
}

Bool BaseSceneHookData::ReadData(HyperFile* hf, Int32, Int32 level) {
  for (RootPluginNode* list : _lists) {
    if (!list) return false;
  }
  // Removes the nodes Init made, so that those from the file do not end up beside them.
  for (RootPluginNode* list : _lists) list->FlushAll();
  if (!hf) return false;
  if (level >= 0) {
    for (Int32 number : {8, 9, 10, 11}) {
      if (!GetList(number)->ReadChunk(hf, true)) return false;
    }
    // Reads past the empty list Write puts fifth, keeping later chunks in step.
    RootPluginNode former;
    if (!former.ReadChunk(hf, true)) return false;
  }
  // Level 0 has five lists, level 1 adds list 1 and level 2 adds list 2, the seven that Write puts
  // out.
  if (level >= 1 && !GetList(1)->ReadChunk(hf, true)) return false;
  if (level >= 2 && !GetList(2)->ReadChunk(hf, true)) return false;
  return true;
}

Bool BaseSceneHookData::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  BaseSceneHookData* data = dynamic_cast<BaseSceneHookData*>(dest);
  if (!data || !GetList(1) || !data->GetList(1)) return false;
  // The other lists are not copied: a destination fresh from Init keeps its default settings
  // nodes.
  return GetList(1)->CopyNode(data->GetList(1), flags, translation);
}

}  // namespace scenedoc
