// The take-level entries to overrides and override groups.
#include "c4d_baseoverride.h"
#include "c4d_takecontext.h"
#include "c4d_takedata.h"
#include "c4d_takenode.h"

namespace scenedoc {

namespace {

constexpr Int32 kUserDataType = 5;

// The node may hand the parameter to another node (an active override passes edits on to its
// scene node); replacePath also takes a translated path without data type.
void Redirect(BaseList2D*& node, ParameterPath& path, Bool replacePath) {
  // The node and the path stay as they were when the node has no override data, the translation
  // fails or it names no other node.
  const BaseOverrideData* data = BaseOverride::GetData(node);
  ParameterPath translated;
  BaseList2D* other = nullptr;
  if (!data || !data->TranslateParameter(path, translated, other) || !other) return;
  node = other;
  // With replacePath false, a translated path whose first level has data type 0 is dropped: the
  // caller then works on the new node with its own path.
  if (replacePath || translated.GetLevel(0).dataType != 0) path = translated;
}

}  // namespace

Bool TakeNode::GetOverrides(const PluginNode* take, std::vector<PluginNode*>& overrides) {
  const BaseTakeData* data = GetData(take);
  return data && data->GetOverrides(overrides);
}

Bool TakeNode::GetOverrideGroups(const PluginNode* take, std::vector<BaseList2D*>& groups) {
  const BaseTakeData* data = GetData(take);
  return data && data->GetOverrideGroups(groups);
}

BaseList2D* TakeNode::AddOverrideGroup(PluginNode* take) {
  BaseTakeData* data = GetData(take);
  return data ? data->AddOverrideGroup() : nullptr;
}

PluginNode* TakeNode::FindOverride(const PluginNode* take, const TakeContext* context, BaseList2D* node) {
  BaseDocument* document = context ? context->GetDocument() : nullptr;
  if (!document || !node) return nullptr;
  // The context's answer alone is not enough: for a node in a document, the take's own data must
  // also know the override, otherwise the result is null.
  PluginNode* found = context->FindOverride(take, node);
  const BaseTakeData* data = GetData(take);
  if (!found || !data) return nullptr;
  if (!node->GetDocument() || data->FindRegisteredOverride(document, node)) return found;
  return nullptr;
}

PluginNode* TakeNode::FindOrAddOverrideParameter(PluginNode* take, const TakeContext* context, BaseList2D* node,
                                                 const ParameterPath& path, const GeData& value, const GeData& backup,
                                                 Bool deleteAnimation) {
  BaseDocument* document = context ? context->GetDocument() : nullptr;
  if (!document || !node) return nullptr;
  // Redirect overwrites node, so the node first passed in is kept to tell whether a redirection
  // took place.
  BaseList2D* given = node;
  ParameterPath target = path;
  Redirect(node, target, false);
  PluginNode* found = FindOverride(take, context, node);
  // Only after a redirection does the request carry a source, the take's override of the node
  // first given; otherwise it stays null.
  PluginNode* source = node != given ? FindOverride(take, context, given) : nullptr;

  if (found) {
    const ParameterLevel& first = target.GetLevel(0);
    const Bool userData = first.id == ID_USERDATA_LEVEL && first.dataType == kUserDataType;
    // User data is tested by a path built from the id of GetLevel(-1) alone, while the request
    // below still carries the full target path.
    const ParameterPath tested = userData ? ParameterPath(target.GetLevel(-1).id) : target;
    // A parameter that is already overridden ends the call here, so value, backup and
    // deleteAnimation have no effect on it.
    if (BaseOverride::IsParameterOverridden(found, tested)) return found;
  }
  OverrideRequest request;
  request.document = document;
  request.node = node;
  request.take = take;
  request.path = target;
  request.value = value;
  request.backup = backup;
  request.removeTrack = deleteAnimation;
  request.source = source;
  PluginNode* result = context->FindOrCreateOverride(request);
  if (result) BaseOverride::CopyUserData(result);
  return result;
}

void TakeNode::RemoveOverrideParameter(PluginNode* take, const TakeContext* context, BaseList2D* node,
                                       const ParameterPath& path) {
  BaseDocument* document = context ? context->GetDocument() : nullptr;
  if (!document || !node) return;
  ParameterPath target = path;
  // Unlike FindOrAddOverrideParameter, removal takes over the translated path even when its first
  // level has no data type, so node and path change together.
  Redirect(node, target, true);
  OverrideRequest request;
  request.document = document;
  request.node = node;
  request.take = take;
  request.path = target;
  context->RemoveOverride(request);
}

}  // namespace scenedoc
