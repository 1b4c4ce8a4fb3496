// What a take does to the scene: its camera and render settings, and the two steps the take
// system runs when the current take changes.
#include <map>
#include <vector>

#include "c4d_basedocument.h"
#include "c4d_baseoverride.h"
#include "c4d_customdatatype.h"
#include "c4d_nodelinklist.h"
#include "c4d_overridegroup.h"
#include "c4d_pluginnode.h"
#include "c4d_scenehook.h"
#include "c4d_takedata.h"
#include "c4d_takenode.h"
#include "c4d_takesystemhook.h"
#include "c4d_viewpanel_basedraw.h"
#include "c4d_viewpanel_camera.h"

namespace scenedoc {

namespace {

// Index of the node among the links; -1 when no link resolves to it.
Int32 FindLinkIndex(const std::vector<BaseLink*>& links, const BaseList2D* node) {
  for (size_t i = 0; i < links.size(); ++i) {
    // The node must not be null, because a link that no longer resolves would compare equal to it.
    if (links[i] && links[i]->GetLink() == node) return static_cast<Int32>(i);
  }
  return -1;
}

// The node of entry index as a named node; null outside the array or for a dead link.
BaseList2D* LinkedNodeAt(const std::vector<BaseLink*>& links, Int32 index) {
  if (index < 0 || static_cast<size_t>(index) >= links.size() || !links[index]) return nullptr;
  GeListNode* node = links[index]->GetLink();
  BaseList2D* named = dynamic_cast<BaseList2D*>(node);
  return named && named->IsInstanceOf(110050) ? named : nullptr;
}

BaseDocument* DocumentOf(const TakeContext* context) { return context ? context->GetDocument() : nullptr; }

// True when the take is the document's current take or one of its ancestors.
Bool ActsOnScene(const PluginNode* take, BaseDocument* document) {
  TakeSystemHook* system = GetTakeSystemHook(document);
  PluginNode* current = system ? system->GetCurrentTake(document) : nullptr;
  // The climb starts at the current take, so a change on its parent counts, while one on its child
  // or sibling does not.
  return current && IsAncestorOrSelf(current, take);
}

// The view's scene camera as a take stores it: none when it is the view's own camera.
BaseList2D* SceneCameraFor(const BaseDraw* view, BaseList2D* camera) {
  // A take can hold the view's own camera as an ordinary link (choice 1 stores it that way), so it
  // has to be turned into null before it goes to the view.
  return camera == view->GetEditorCamera() ? nullptr : camera;
}

// Paths already handled per scene node, ordered by the node's address.
using CollectedMap = std::map<BaseList2D*, OverrideParamGroups>;

NodeLinkListData* RegisteredOverrides(const PluginNode* take) {
  return static_cast<NodeLinkListData*>(
      take->GetDataInstance()->GetValuePointer(TAKE_ID_OVERRIDES, CUSTOMDATATYPE_NODELINKLIST));
}

// The registered overrides that still resolve, in list order.
std::vector<PluginNode*> RegisteredInOrder(const PluginNode* take) {
  std::vector<PluginNode*> overrides;
  const NodeLinkListData* list = take ? RegisteredOverrides(take) : nullptr;
  for (Int32 i = 0; list && i < list->GetEntryCount(); ++i) {
    PluginNode* node = dynamic_cast<PluginNode*>(list->GetEntryNode(i));
    // Dead links and nodes without override data drop out here, so positions in the result need
    // not match those in the list.
    if (node && BaseOverride::GetData(node)) overrides.push_back(node);
  }
  return overrides;
}

std::vector<PluginNode*> RegisteredLastFirst(const PluginNode* take) {
  std::vector<PluginNode*> overrides = RegisteredInOrder(take);
  return std::vector<PluginNode*>(overrides.rbegin(), overrides.rend());
}

}  // namespace

Bool BaseTakeData::GetOverrides(std::vector<PluginNode*>& overrides) const {
  const PluginNode* take = GetTakeNode();
  if (!take) return false;
  for (PluginNode* node : RegisteredInOrder(take)) overrides.push_back(node);
  return true;
}

Bool BaseTakeData::GetOverrideGroups(std::vector<BaseList2D*>& groups) const {
  if (!_lists.groups) return false;
  for (GeListNode* node = _lists.groups->GetFirst(); node; node = node->GetNext()) groups.push_back(static_cast<BaseList2D*>(node));
  return true;
}

BaseList2D* BaseTakeData::AddOverrideGroup() {
  PluginNode* take = GetTakeNode();
  BaseDocument* document = take ? take->GetDocument() : nullptr;
  if (!_lists.groups || !document || !document->GetTakeHelper()) return nullptr;
  PluginNode* group = PluginNode::AllocWithPayload(ID_PLUGINNODE_OVERRIDEGROUP);
  if (!group) return nullptr;
  group->SetName(String("New Group"));
  _lists.groups->SetOwner(take);
  _lists.groups->Append(group);
  group->SetDocument(document);
  return group;
}

PluginNode* BaseTakeData::FindRegisteredOverride(const BaseDocument*, const BaseList2D* node) const {
  for (PluginNode* registered : RegisteredInOrder(GetTakeNode())) {
    const BaseList2D* scene = BaseOverride::GetSceneNode(registered);
    if (!scene) return nullptr;
    if (scene == node) return registered;
  }
  return nullptr;
}

// Turns the stored link into a choice number through the hook's link arrays: a camera at index 3
// gives 5, render settings at index 3 give 4. A link that is not in the array leaves out as the
// caller passed it and still returns true.
Bool BaseTakeData::GetParameter(const ParameterPath& path, GeData& out, Int32) const {
  PluginNode* take = GetTakeNode();
  if (!take || path.GetCount() < 1) return false;
  const Int32 id = path.GetLevel(0).id;
  if (id != TAKE_ID_CAMERACHOICE && id != TAKE_ID_RENDERCHOICE) return false;
  BaseDocument* document = take->GetDocument();
  TakeSystemHook* system = GetTakeSystemHook(document);
  if (!document) return false;
  if (id == TAKE_ID_CAMERACHOICE) {
    BaseList2D* camera = GetCamera();
    if (!camera) {
      out = GeData(Int32(0));
      return true;
    }
    BaseDraw* view = document->GetActiveBaseDraw();
    if (view && camera == view->GetEditorCamera()) {
      out = GeData(Int32(1));
      return true;
    }
    if (!view) return false;
    const Int32 index = system ? FindLinkIndex(system->GetCameraLinks(), camera) : -1;
    if (index >= 0) out = GeData(index + 2);
    return true;
  }
  BaseList2D* renderData = GetRenderData();
  if (!renderData) {
    out = GeData(Int32(0));
    return true;
  }
  const Int32 index = system ? FindLinkIndex(system->GetRenderDataLinks(), renderData) : -1;
  if (index >= 0) out = GeData(index + 1);
  return true;
}

// Reverse of GetParameter: camera choice 5 and render choice 4 both pick index 3. Zero and
// negative choices leave the node null, which clears the take's link.
Bool BaseTakeData::SetParameter(const ParameterPath& path, const GeData& value, Int32) {
  PluginNode* take = GetTakeNode();
  if (!take || path.GetCount() < 1) return false;
  const Int32 id = path.GetLevel(0).id;
  if (id != TAKE_ID_CAMERACHOICE && id != TAKE_ID_RENDERCHOICE) return false;
  BaseDocument* document = take->GetDocument();
  if (!document) return false;
  TakeSystemHook* system = GetTakeSystemHook(document);
  TakeContext context(document);
  const Int32 choice = value.GetInt32();
  if (id == TAKE_ID_CAMERACHOICE) {
    BaseList2D* camera = nullptr;
    if (choice == 1) {
      BaseDraw* view = document->GetActiveBaseDraw();
      if (!view) return false;
      camera = view->GetEditorCamera();
    } else if (choice >= 2) {
      camera = system ? LinkedNodeAt(system->GetCameraLinks(), choice - 2) : nullptr;
      // A choice that resolves to nothing counts as handled but changes nothing; going on with
      // null would clear the camera link.
      if (!camera) return true;
    }
    SetCamera(&context, camera);
    return true;
  }
  BaseList2D* renderData = nullptr;
  if (choice >= 1) {
    renderData = system ? LinkedNodeAt(system->GetRenderDataLinks(), choice - 1) : nullptr;
    if (!renderData) return true;
  }
  SetRenderData(&context, renderData);
  return true;
}

// The link is written whether or not the take is in effect, but the view is touched only when it
// is. Another take just remembers its camera until ApplySceneState runs.
void BaseTakeData::SetCamera(const TakeContext* context, BaseList2D* camera) {
  BaseDocument* document = DocumentOf(context);
  PluginNode* take = GetTakeNode();
  if (!document || !take) return;
  take->GetDataInstance()->SetLink(TAKE_ID_CAMERA, camera);
  if (!ActsOnScene(take, document)) return;
  BaseDraw* view = document->GetActiveBaseDraw();
  if (!view) return;
  BaseList2D* effective = camera;
  if (!effective) {
    // The take's own link is null now, so the search goes on from its parent. At the top of the
    // tree there is no parent data, and the view gets no scene camera.
    const BaseTakeData* parent = TakeNode::GetData(TakeNode::GetParent(take));
    effective = parent ? parent->GetEffectiveCamera(nullptr) : nullptr;
  }
  view->SetSceneCamera(effective ? SceneCameraFor(view, effective) : nullptr);
}

void BaseTakeData::SetRenderData(const TakeContext* context, BaseList2D* renderData) {
  BaseDocument* document = DocumentOf(context);
  PluginNode* take = GetTakeNode();
  if (!document || !take) return;
  take->GetDataInstance()->SetLink(TAKE_ID_RENDERDATA, renderData);
  if (!ActsOnScene(take, document)) return;
  BaseList2D* effective = renderData;
  if (!effective) {
    const BaseTakeData* parent = TakeNode::GetData(TakeNode::GetParent(take));
    effective = parent ? parent->GetEffectiveRenderData(nullptr) : nullptr;
  }
  // A view can do with a null scene camera, but the active render settings need a node, so the
  // document's first ones step in when no take up the tree has any.
  if (!effective) effective = document->GetFirstRenderData();
  if (effective) document->SetActiveRenderData(effective);
}

// Writes the present scene values back into the overrides of this take and its ancestors, then
// undoes their groups. A failure returns at once and leaves the earlier steps done, so false can
// mean a partly stored scene.
Bool BaseTakeData::StoreSceneState(BaseDocument* document) {
  PluginNode* take = GetTakeNode();
  if (!document || !document->GetTakeHelper() || !take) return false;
  // The main take captures the scene's camera and render settings, because takes without links of
  // their own inherit them from it through GetEffectiveLink.
  if (_main) {
    BaseDraw* view = document->GetActiveBaseDraw();
    if (!view) return false;
    BaseList2D* renderData = document->GetActiveRenderData();
    if (!renderData) return false;
    take->GetDataInstance()->SetLink(TAKE_ID_CAMERA, view->GetSceneCamera());
    take->GetDataInstance()->SetLink(TAKE_ID_RENDERDATA, renderData);
  }
  if (!RegisteredOverrides(take)) return true;

  // Each parameter goes back to the nearest take up the tree that overrides it.
  CollectedMap collected;
  for (PluginNode* node : RegisteredLastFirst(take)) {
    BaseList2D* scene = BaseOverride::GetSceneNode(node);
    if (!scene) return false;
    if (!BaseOverride::StoreNodeValuesAndCollect(node, document, collected[scene])) return false;
  }
  if (!document->GetTakeHelper()->GetMainTake()) return false;
  for (PluginNode* ancestor = TakeNode::GetParent(take); ancestor; ancestor = TakeNode::GetParent(ancestor)) {
    for (PluginNode* node : RegisteredLastFirst(ancestor)) {
      BaseList2D* scene = BaseOverride::GetSceneNode(node);
      // The map holds the paths that nearer takes have claimed. If this take and its parent both
      // override parameter P of one object, the present value of P goes to this take and the
      // parent's override keeps its own. For an object not met before, the lookup creates an empty
      // entry, so nothing is held back.
      if (!scene || !BaseOverride::StoreNodeValues(node, document, &collected[scene])) return false;
    }
  }
  // Groups are undone after the values are stored, so storing still reads the scene with the
  // groups in effect. Removal starts at this take and climbs, so its own groups, which were
  // applied last, go first.
  for (PluginNode* t = take; t; t = TakeNode::GetParent(t)) {
    for (BaseList2D* group = TakeNode::GetFirstOverrideGroup(t); group; group = group->GetNext()) {
      OverrideGroupData* data = OverrideGroup::GetData(group);
      if (data && !data->RemoveFromMembers(document)) return false;
    }
  }
  return true;
}

// Sets the view and render settings first, then the override values, then the groups. It needs an
// active view, and a failure does not take back the steps already done.
Bool BaseTakeData::ApplySceneState(BaseDocument* document) {
  PluginNode* take = GetTakeNode();
  if (!document || !document->GetTakeHelper() || !take) return false;
  BaseDraw* view = document->GetActiveBaseDraw();
  if (!view) return false;
  BaseList2D* camera = GetEffectiveCamera(nullptr);
  view->SetSceneCamera(camera ? SceneCameraFor(view, camera) : nullptr);
  // Without render settings anywhere up the tree the active ones stay, whereas a missing camera
  // resets the view's scene camera to null.
  if (BaseList2D* renderData = GetEffectiveRenderData(nullptr)) document->SetActiveRenderData(renderData);
  if (!RegisteredOverrides(take)) return true;

  // Each parameter takes the value of the nearest take that overrides it.
  CollectedMap collected;
  // Own overrides go first, so their paths are in collected before the climb starts. If this take
  // sets P to 5 and its parent sets it to 2, P ends up as 5.
  for (PluginNode* node : RegisteredInOrder(take)) {
    BaseList2D* scene = BaseOverride::GetSceneNode(node);
    if (!scene || !BaseOverride::ApplyValuesToNodeAndCollect(node, document, collected[scene], nullptr)) return false;
  }
  if (!document->GetTakeHelper()->GetMainTake()) return false;
  std::vector<PluginNode*> withGroups;
  for (PluginNode* ancestor = TakeNode::GetParent(take); ancestor; ancestor = TakeNode::GetParent(ancestor)) {
    if (TakeNode::GetFirstOverrideGroup(ancestor)) withGroups.push_back(ancestor);
    for (PluginNode* node : RegisteredLastFirst(ancestor)) {
      BaseList2D* scene = BaseOverride::GetSceneNode(node);
      if (!scene || !BaseOverride::ApplyValuesToNode(node, document, &collected[scene], nullptr)) return false;
    }
  }
  // This take goes in last although it is the nearest: with a parent A below the main take, the
  // order is A, main, this take. An empty group list simply gives no loop turns.
  withGroups.push_back(take);
  for (PluginNode* t : withGroups) {
    for (BaseList2D* group = TakeNode::GetFirstOverrideGroup(t); group; group = group->GetNext()) {
      OverrideGroupData* data = OverrideGroup::GetData(group);
      if (data && !data->ApplyToMembers(document)) return false;
    }
  }
  return true;
}

// Must run while the take is still in the tree, since the last two calls look up its parent and
// test whether it is the current take or above it.
void BaseTakeData::DeleteContents() {
  PluginNode* take = GetTakeNode();
  BaseDocument* document = take ? take->GetDocument() : nullptr;
  if (!document || !document->GetTakeHelper()) return;
  take->GetDataInstance()->SetLink(TAKE_ID_CAMERA, nullptr);
  // The entries of 20000 stay behind as dead links.
  for (PluginNode* node : RegisteredLastFirst(take)) {
    // The override is taken out of its list before it is freed. The loop runs over a separate
    // vector of pointers, so links that die in the container do not disturb it.
    node->Remove();
    PluginNode::Free(node);
  }
  if (_lists.groups) _lists.groups->FlushAll();
  TakeContext context(document);
  // If the take is in effect, these calls switch the document and the view to what its parents
  // provide. The camera link is null already; the second call is there to update the view.
  SetRenderData(&context, nullptr);
  SetCamera(&context, nullptr);
}

}  // namespace scenedoc
