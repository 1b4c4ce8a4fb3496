/*
 * Creates, finds and removes overrides: plug-in nodes lying in a scene node's plug-in list, each
 * linked to a take. GetData is the gate to the payload, and the node-level calls go through it, so
 * a null or foreign node gives false, zero, null or no action. FindOrCreateOverride looks for the
 * take's override of the scene node, has CreateOverride make one when there is none, then adds the
 * parameter. RemoveOverride takes the parameter out, frees an emptied override, and drops the main
 * take's backup once no take below needs it.
 */
#include "c4d_baseoverride.h"

#include "c4d_basedocument.h"
#include "c4d_customdatatype.h"
#include "c4d_nodelinklist.h"
#include "c4d_overridegroup.h"
#include "c4d_takecontext.h"
#include "c4d_takedata.h"
#include "c4d_takenode.h"

namespace scenedoc {

namespace {

// Parameters of these data types are never overridden.
Bool RefusedType(Int32 type) { return type == 14 || type == 12 || type == 8 || type == 1 || type == 11; }

// The deepest level decides: for a vector followed by one component, the component's type is
// returned, not the vector's. An empty path gives 0, which RefusedType lets through.
Int32 LastDataType(const ParameterPath& path) {
  const Int32 depth = path.GetDepth();
  return depth > 0 ? path.GetLevel(depth - 1).dataType : 0;
}

// The take's registered overrides, made when missing; null when it cannot be had.
NodeLinkListData* RegisteredList(PluginNode* take) {
  BaseContainer* data = take->GetDataInstance();
  void* list = data->GetValuePointer(TAKE_ID_OVERRIDES, CUSTOMDATATYPE_NODELINKLIST);
  if (!list) {
    data->SetData(TAKE_ID_OVERRIDES, GeData::OfType(CUSTOMDATATYPE_NODELINKLIST));
    // Fetched again from the container, so that callers edit the list the take holds and not the
    // value just built.
    list = data->GetValuePointer(TAKE_ID_OVERRIDES, CUSTOMDATATYPE_NODELINKLIST);
  }
  return static_cast<NodeLinkListData*>(list);
}

}  // namespace

void ParameterPathArray::Free(ParameterPathArray& array) {
  while (!array.paths.empty()) array.paths.pop_back();
  std::vector<ParameterPath>().swap(array.paths);
}

PluginNode* BaseOverride::Alloc() { return PluginNode::AllocWithPayload(ID_PLUGINNODE_OVERRIDE); }

void BaseOverride::Free(PluginNode*& node) { PluginNode::Free(node); }

BaseOverrideData* BaseOverride::GetData(const GeListNode* node) {
  const PluginNode* plugin = dynamic_cast<const PluginNode*>(node);
  if (!plugin) return nullptr;
  // The node's own data is tried before slot 0. Both casts answer null for another kind of
  // payload, so callers may pass any node, including null.
  if (BaseOverrideData* data = dynamic_cast<BaseOverrideData*>(plugin->GetNodeData())) return data;
  return dynamic_cast<BaseOverrideData*>(plugin->GetSlotPayload(0));
}

PluginNode* CreateOverride(BaseDocument* document, PluginNode* take, BaseList2D* scene) {
  if (!document || !take || !scene) return nullptr;
  PluginNode* node = BaseOverride::Alloc();
  if (!node) return nullptr;
  // The payload stores no link to its scene node but finds it through the override node's parent,
  // so the place in this list is what ties the two together.
  scene->GetPluginNodeList()->Append(node);
  node->SetDocument(document);
  if (NodeLinkListData* registered = RegisteredList(take)) {
    if (registered->FindEntry(node) < 0) registered->AddEntry(node, 0);
  }
  BaseOverrideData* data = BaseOverride::GetData(node);
  data->SetTake(take);
  // The first match wins: when two groups of the take hold the scene node, the earlier sibling is
  // linked. Without a match no group is set.
  for (GeListNode* group = TakeNode::GetFirstOverrideGroup(take); group; group = group->GetNext()) {
    if (OverrideGroup::Find(dynamic_cast<BaseList2D*>(group), document->GetTakeHelper(), scene)) {
      data->SetGroup(static_cast<BaseList2D*>(group));
      break;
    }
  }
  return node;
}

// --- Take context

PluginNode* TakeContext::FindOverride(const PluginNode* take, const BaseList2D* node) const {
  if (!_document || !take || !node) return nullptr;
  for (GeListNode* other = node->GetPluginNodeList()->GetFirst(); other; other = other->GetNext()) {
    const BaseOverrideData* data = BaseOverride::GetData(other);
    if (!data) continue;
    const PluginNode* linked = data->GetTake(_document);
    if (!linked) return nullptr;
    if (linked == take) return static_cast<PluginNode*>(other);
  }
  return nullptr;
}

PluginNode* TakeContext::FindOrCreateOverride(const OverrideRequest& request) const {
  if (!request.document || !request.take || !request.node) return nullptr;
  // Refused before any lookup or creation, so a parameter that cannot be overridden does not leave
  // an empty override behind.
  if (RefusedType(LastDataType(request.path))) return nullptr;
  // An override passed as known skips the search and is not compared with take or node, so it must
  // already belong to both.
  PluginNode* node = request.known ? request.known : FindOverride(request.take, request.node);
  if (!node) node = CreateOverride(request.document, request.take, request.node);
  BaseOverrideData* data = BaseOverride::GetData(node);
  if (!data) return nullptr;
  if (request.source) {
    node->SetBit(OVERRIDE_DERIVED_BIT);
    data->SetSourceOverride(request.source);
    // The relation is stored at both ends: the node points to its source, and the source lists the
    // node. That list is what keeps an emptied source alive in RemoveOverride. Repeated calls do
    // not add a second link.
    BaseOverride::AddLinkedOverride(request.source, request.document, node);
  }
  data->AddParameter(request);
  return node;
}

void TakeContext::RemoveOverride(const OverrideRequest& request) const {
  BaseDocument* document = request.document;
  BaseList2D* scene = request.node;
  PluginNode* take = request.take;
  if (!document || !scene || !take) return;
  PluginNode* node = FindOverride(take, scene);
  BaseOverrideData* data = BaseOverride::GetData(node);
  if (!data) return;
  const ParameterPath& path = request.path;

  PluginNode* inheritedTake = nullptr;
  if (!TakeNode::IsMain(take)) {
    // The walk stops at the nearest ancestor overriding the parameter. With main, A below it and B
    // below A all overriding, a removal from B finds A; since A is not the main take, the main
    // take's backup stays.
    for (PluginNode* ancestor = TakeNode::GetParent(take); ancestor && !inheritedTake;
         ancestor = TakeNode::GetParent(ancestor)) {
      const BaseOverrideData* other = BaseOverride::GetData(FindOverride(ancestor, scene));
      if (other && other->IsParameterOverridden(path)) inheritedTake = ancestor;
    }
  }

  if (!data->RemoveParameter(document, path)) return;
  // The node goes only when it has neither a parameter group nor a live link to a derived
  // override. An override emptied of parameters therefore stays while one made from it still
  // exists.
  if (data->GetParameterCount() == 0 && !data->HasLinkedOverrides()) {
    // Taken out of the scene node's list before it is freed. From here on data belongs to the
    // freed node and must not be used.
    node->Remove();
    PluginNode::Free(node);
  }
  if (!inheritedTake || !TakeNode::IsMain(inheritedTake)) return;

  // The main take keeps its backup while any take below it still overrides the parameter.
  auto overriddenBelow = [&](auto&& self, PluginNode* parent) -> Bool {
    // Depth-first over the takes under the main take, siblings of the changed take included. The
    // changed take itself no longer counts, as its parameter was removed above.
    for (PluginNode* child = TakeNode::GetDown(parent); child; child = TakeNode::GetNext(child)) {
      const BaseOverrideData* other = BaseOverride::GetData(FindOverride(child, scene));
      if ((other && other->IsParameterOverridden(path)) || self(self, child)) return true;
    }
    return false;
  };
  if (overriddenBelow(overriddenBelow, inheritedTake)) return;
  OverrideRequest backup = request;
  // The second pass runs for the main take, skips the ancestor search and so leaves inheritedTake
  // null, which ends the recursion after one step.
  backup.take = inheritedTake;
  RemoveOverride(backup);
}

// --- Node-level calls

Bool BaseOverride::IsParameterOverridden(const PluginNode* node, const ParameterPath& path) {
  const BaseOverrideData* data = GetData(node);
  return data && data->IsParameterOverridden(path);
}

BaseList2D* BaseOverride::GetSceneNode(const PluginNode* node) {
  const BaseOverrideData* data = GetData(node);
  return data ? dynamic_cast<BaseList2D*>(GetPayloadParent(data)) : nullptr;
}

PluginNode* BaseOverride::GetTake(const PluginNode* node, const BaseDocument* document) {
  const BaseOverrideData* data = GetData(node);
  return data ? data->GetTake(document) : nullptr;
}

PluginNode* BaseOverride::GetTakeFromContext(const PluginNode* node, const TakeContext* context) {
  // No context means no document, for which the payload answers null, so a missing context looks
  // the same as a missing take.
  return GetTake(node, context ? context->GetDocument() : nullptr);
}

Bool BaseOverride::SetTake(PluginNode* node, PluginNode* take) {
  BaseOverrideData* data = GetData(node);
  return data && data->SetTake(take);
}

BaseList2D* BaseOverride::GetGroup(const PluginNode* node, const BaseDocument* document) {
  const BaseOverrideData* data = GetData(node);
  return data ? data->GetGroup(document) : nullptr;
}

Bool BaseOverride::GetGroupFromContext(const PluginNode* node, const TakeContext* context, BaseList2D*& group) {
  group = nullptr;
  const BaseOverrideData* data = GetData(node);
  if (!data) return false;
  group = data->GetGroup(context ? context->GetDocument() : nullptr);
  return group != nullptr;
}

void BaseOverride::SetGroup(PluginNode* node, BaseList2D* group) {
  if (BaseOverrideData* data = GetData(node)) data->SetGroup(group);
}

Bool BaseOverride::GetParameterPaths(const PluginNode* node, ParameterPathArray& array) {
  const BaseOverrideData* data = GetData(node);
  return data && data->GetParameterPaths(array.paths);
}

Int32 BaseOverride::GetParameterCount(const PluginNode* node) {
  const BaseOverrideData* data = GetData(node);
  // Counts groups, not paths: overriding X and Y of one vector counts as 1, while
  // GetParameterPaths lists two.
  return data ? data->GetParameterCount() : 0;
}

Int32 BaseOverride::AddParameter(PluginNode* node, const OverrideRequest& request) {
  BaseOverrideData* data = GetData(node);
  return data ? Int32(data->AddParameter(request)) : 0;
}

Bool BaseOverride::RemoveParameter(PluginNode* node, BaseDocument* document, const ParameterPath& path) {
  BaseOverrideData* data = GetData(node);
  return data && data->RemoveParameter(document, path);
}

GeData BaseOverride::GetParameterValue(const PluginNode* node, const ParameterPath& path) {
  const BaseOverrideData* data = GetData(node);
  return data ? data->GetParameterValue(path) : GeData();
}

Bool BaseOverride::IsParameterAnimated(const PluginNode* node, const ParameterPath& path) {
  const BaseOverrideData* data = GetData(node);
  return data && data->IsParameterAnimated(path);
}

Bool BaseOverride::DeleteParameterTrack(PluginNode* node, const ParameterPath& path) {
  BaseOverrideData* data = GetData(node);
  return data && data->DeleteParameterTrack(path);
}

Bool BaseOverride::AppliesInTake(const PluginNode* node, BaseDocument* document, PluginNode* take,
                                 const ParameterPath& path) {
  const BaseOverrideData* data = GetData(node);
  return data && data->AppliesInTake(document, take, path);
}

Bool BaseOverride::StoreNodeValues(PluginNode* node, BaseDocument* document, OverrideParamGroups* collected) {
  BaseOverrideData* data = GetData(node);
  const TakeContext context(document);
  return data && data->StoreNodeValues(&context, collected);
}

Bool BaseOverride::StoreNodeValuesAndCollect(PluginNode* node, BaseDocument* document, OverrideParamGroups& collected) {
  BaseOverrideData* data = GetData(node);
  const TakeContext context(document);
  return data && data->StoreNodeValuesAndCollect(&context, collected);
}

Bool BaseOverride::ApplyValuesToNode(PluginNode* node, BaseDocument* document, OverrideParamGroups* collected,
                                     BaseList2D* target) {
  BaseOverrideData* data = GetData(node);
  const TakeContext context(document);
  return data && data->ApplyValuesToNode(&context, collected, target);
}

Bool BaseOverride::ApplyValuesToNodeAndCollect(PluginNode* node, BaseDocument* document,
                                               OverrideParamGroups& collected, BaseList2D* target) {
  BaseOverrideData* data = GetData(node);
  const TakeContext context(document);
  return data && data->ApplyValuesToNodeAndCollect(&context, collected, target);
}

Bool BaseOverride::HasLinkedOverrides(const PluginNode* node) {
  const BaseOverrideData* data = GetData(node);
  return data && data->HasLinkedOverrides();
}

void BaseOverride::AddLinkedOverride(PluginNode* node, BaseDocument* document, PluginNode* linked) {
  if (BaseOverrideData* data = GetData(node)) data->AddLinkedOverride(document, linked);
}

PluginNode* BaseOverride::GetSourceOverride(const PluginNode* node) {
  const BaseOverrideData* data = GetData(node);
  return data ? data->GetSourceOverride() : nullptr;
}

void BaseOverride::SetSourceOverride(PluginNode* node, PluginNode* source) {
  if (BaseOverrideData* data = GetData(node)) data->SetSourceOverride(source);
}

void BaseOverride::CopyUserData(PluginNode* node) {
  if (BaseOverrideData* data = GetData(node)) data->CopyUserData(node);
}

Bool BaseOverride::UpdateSceneNode(PluginNode* node, const TakeContext* context, const ParameterPath& path) {
  BaseDocument* document = context ? context->GetDocument() : nullptr;
  PluginNode* current = context ? context->GetCurrentTake() : nullptr;
  BaseOverrideData* data = GetData(node);
  if (!current || !data) return false;
  PluginNode* take = data->GetTake(document);
  if (!take) return false;
  // In the override's own take the values apply directly. In another current take they apply only
  // if AppliesInTake accepts the path there.
  if (take != current && !data->AppliesInTake(document, current, path)) return false;
  // Null for collected means no list of handled paths, and null for target selects the scene node.
  // The path served for the test above and does not limit what is written.
  return data->ApplyValuesToNode(context, nullptr, nullptr);
}

}  // namespace scenedoc
