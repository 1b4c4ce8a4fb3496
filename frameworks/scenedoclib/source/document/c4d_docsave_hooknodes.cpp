// The plug-in nodes that the document's settings hook keeps.
#include "c4d_basedocument.h"
#include "c4d_docsave.h"
#include "c4d_pluginnode.h"
#include "c4d_scenehookdata.h"

namespace scenedoc {

namespace {

// Gives null when the document, its settings hook or the hook's node data is missing, so both
// callers get by with a single test. The cast relies on the hook having been looked up as
// SCENEHOOK_SETTINGS.
RootPluginNode* HookPluginNodeList(BaseDocument* document) {
  if (!document) return nullptr;
  BaseList2D* hook = document->FindSceneHook(SCENEHOOK_SETTINGS);
  if (!hook || !hook->GetNodeData()) return nullptr;
  return static_cast<BaseSceneHookData*>(hook->GetNodeData())->GetPluginNodeList();
}

}  // namespace

BaseList2D* GetFirstHookPluginNode(BaseDocument* document) {
  RootPluginNode* list = HookPluginNodeList(document);
  return list ? static_cast<BaseList2D*>(list->GetFirst()) : nullptr;
}

BaseList2D* AddHookPluginNode(BaseDocument* document, BaseList2D* after, const BaseTime& start,
                              String name) {
  RootPluginNode* list = HookPluginNodeList(document);
  if (!list) return nullptr;
  // An anchor of another type is dropped rather than refused; the new node then goes to the end of
  // the list.
  if (after && after->GetType() != ID_PLUGINNODE_HOOKENTRY) after = nullptr;

  PluginNode* node = PluginNode::ConstructWithId(ID_PLUGINNODE_HOOKENTRY);
  if (!node) return nullptr;
  Bool known = false;
  NodeData* payload = AllocPluginNodeData(node, ID_PLUGINNODE_HOOKENTRY, known);
  // Missing data is a failure only when known was set. Otherwise the node is still made and simply
  // carries no node data.
  if (!payload && known) {
    PluginNode::Free(node);
    return nullptr;
  }
  if (payload) {
    payload->SetNode(node);
    node->SetNodeData(payload);
  }
  node->GetDataContainer().SetTime(1000, start);
  node->GetDataContainer().SetTime(1008, BaseTime::FromSeconds(0.0));
  node->SetName(name);

  // The anchor counts only if it stands in a list and belongs to this document.
  if (after && after->GetDocument() == document && after->GetListHead()) {
    node->InsertAfter(after);
  } else {
    list->Append(node);
  }
  node->SetDocument(document);
  return node;
}

}  // namespace scenedoc
