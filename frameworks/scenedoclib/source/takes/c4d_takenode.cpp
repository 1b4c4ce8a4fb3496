/*
 * Gives static access to take nodes, so callers need not know where a take's payload sits. Calls
 * about camera, render settings, groups and scene state go through GetData to the BaseTakeData of
 * the node, while the tree calls cast the node's neighbours to plug-in nodes. A null take or a
 * node without take payload gives null, false or no effect instead of an error.
 */
#include "c4d_takenode.h"

#include "c4d_memory.h"
#include "c4d_takedata.h"

namespace scenedoc {

PluginNode* TakeNode::Alloc() { return PluginNode::AllocWithPayload(ID_PLUGINNODE_TAKE); }

void TakeNode::Free(PluginNode*& take) { PluginNode::Free(take); }

// The payload may be the node's own data or lie in slot 0, so both places are tried. The casts
// also turn away plug-in nodes of other kinds, for which the result is null.
BaseTakeData* TakeNode::GetData(const PluginNode* take) {
  if (!take) return nullptr;
  if (BaseTakeData* data = dynamic_cast<BaseTakeData*>(take->GetNodeData())) return data;
  return dynamic_cast<BaseTakeData*>(take->GetSlotPayload(0));
}

Bool TakeNode::IsMain(const PluginNode* take) {
  const BaseTakeData* data = GetData(take);
  return data ? data->IsMain() : false;
}

// Returns null at the top of the tree, which is what ends the loops that climb from a take to the
// main take. The cast checks for a plug-in node, not for a take.
PluginNode* TakeNode::GetParent(const PluginNode* take) {
  return take ? dynamic_cast<PluginNode*>(take->GetUp()) : nullptr;
}

PluginNode* TakeNode::GetUp(const PluginNode* take) { return GetParent(take); }

PluginNode* TakeNode::GetDown(const PluginNode* take) {
  return take ? dynamic_cast<PluginNode*>(take->GetDown()) : nullptr;
}

PluginNode* TakeNode::GetDownLast(const PluginNode* take) {
  return take ? dynamic_cast<PluginNode*>(take->GetDownLast()) : nullptr;
}

PluginNode* TakeNode::GetNext(const PluginNode* take) {
  // The qualified call picks the GeListNode version even if a derived class declares its own
  // GetNext.
  return take ? dynamic_cast<PluginNode*>(take->GeListNode::GetNext()) : nullptr;
}

PluginNode* TakeNode::GetPred(const PluginNode* take) {
  return take ? dynamic_cast<PluginNode*>(take->GeListNode::GetPrev()) : nullptr;
}

BaseList2D* TakeNode::GetFirstOverrideGroup(const PluginNode* take) {
  const BaseTakeData* data = GetData(take);
  return data ? data->GetFirstOverrideGroup() : nullptr;
}

BaseList2D* TakeNode::GetCamera(const PluginNode* take, const TakeContext*) {
  const BaseTakeData* data = GetData(take);
  return data ? data->GetCamera() : nullptr;
}

BaseList2D* TakeNode::GetEffectiveCamera(const PluginNode* take, const TakeContext*, PluginNode** holder) {
  const BaseTakeData* data = GetData(take);
  return data ? data->GetEffectiveCamera(holder) : nullptr;
}

BaseList2D* TakeNode::GetRenderData(const PluginNode* take, const TakeContext*) {
  const BaseTakeData* data = GetData(take);
  return data ? data->GetRenderData() : nullptr;
}

BaseList2D* TakeNode::GetEffectiveRenderData(const PluginNode* take, const TakeContext*, PluginNode** holder) {
  const BaseTakeData* data = GetData(take);
  return data ? data->GetEffectiveRenderData(holder) : nullptr;
}

void TakeNode::SetCamera(PluginNode* take, const TakeContext* context, BaseList2D* camera) {
  if (BaseTakeData* data = GetData(take)) data->SetCamera(context, camera);
}

void TakeNode::SetRenderData(PluginNode* take, const TakeContext* context, BaseList2D* renderData) {
  if (BaseTakeData* data = GetData(take)) data->SetRenderData(context, renderData);
}

void TakeNode::DeleteContents(PluginNode* take) {
  if (BaseTakeData* data = GetData(take)) data->DeleteContents();
}

Bool TakeNode::StoreSceneState(PluginNode* take, BaseDocument* document) {
  BaseTakeData* data = GetData(take);
  return data ? data->StoreSceneState(document) : false;
}

Bool TakeNode::ApplySceneState(PluginNode* take, BaseDocument* document) {
  BaseTakeData* data = GetData(take);
  return data ? data->ApplySceneState(document) : false;
}

// The order of arguments matters: p is the lower node and q the possible ancestor. For a child
// take C under the main take M, (C, M) and (C, C) give true, while (M, C) gives false. Null on
// either side gives false.
Bool IsAncestorOrSelf(const GeListNode* p, const GeListNode* q) {
  for (const GeListNode* node = p; node; node = node->GetUp()) {
    if (node == q) return true;
  }
  return false;
}

// Null for a payload that is not attached to a node, as well as for a node at the top.
GeListNode* GetPayloadParent(const NodeData* payload) {
  const BaseList2D* node = payload ? payload->GetNode() : nullptr;
  return node ? node->GetUp() : nullptr;
}

}  // namespace scenedoc
