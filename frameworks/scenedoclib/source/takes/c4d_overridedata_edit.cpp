// Adding and removing overridden parameters, and whether an override acts in a take.
#include "c4d_baseoverride.h"
#include "c4d_basedocument.h"
#include "c4d_ccurve.h"
#include "c4d_ctrack.h"
#include "c4d_overridedata.h"
#include "c4d_pluginnode.h"
#include "c4d_takecontext.h"
#include "c4d_takenode.h"

namespace scenedoc {

namespace {

constexpr Int32 kRenderDataType = 110304;
constexpr Int32 kRenderDataBaseType = 5709;
constexpr Int32 kMaterialType = 5702;
constexpr Int32 kDescHidden = 15;
constexpr Int32 kDescParent = 13;
// Bounds the climb through enclosing user data groups, so parent ids that form a ring cannot keep
// CopyUserData looping.
constexpr Int32 kMaxGroupDepth = 64;

// True for a path that goes below a vector: a path holding just the vector level has depth 1 and
// fails, while the vector level followed by a component level passes.
Bool IsComponentPath(const ParameterPath& path) {
  return path.GetLevel(0).dataType == DTYPE_VECTOR_PARAM && path.GetDepth() > 1;
}

// Reads the present flags first and changes the held bit alone, so other flags on the parameter
// survive.
void ChangeParamFlag(BaseList2D* node, const ParameterPath& path, Bool on) {
  const Int32 flags = node->GetParameterFlags(path, false);
  node->SetParameterFlags(path, on ? (flags | OVERRIDE_PARAMFLAG_HELD) : (flags & ~OVERRIDE_PARAMFLAG_HELD));
}

// The override whose value the scene node shows for the path: that of the nearest take, from the
// current take up, that overrides it; null when none does.
const PluginNode* SupplyingOverride(const TakeContext& context, BaseList2D* scene, const ParameterPath& path) {
  for (PluginNode* take = context.GetCurrentTake(); take; take = TakeNode::GetParent(take)) {
    PluginNode* found = context.FindOverride(take, scene);
    const BaseOverrideData* data = BaseOverride::GetData(found);
    // A take may have an override for this node that does not hold the path; the climb then goes
    // on to the parent take.
    if (data && data->IsParameterOverridden(path)) return found;
  }
  return nullptr;
}

}  // namespace

// Does nothing for a null node or a path without a track. The track is unlinked before it is
// freed, so the node's list never points at freed memory.
void RemoveParameterTrack(BaseList2D* node, const ParameterPath& path) {
  GeListNode* track = node ? node->FindCTrack(path) : nullptr;
  if (!track) return;
  track->Remove();
  FreeListNode(track);
}

// Tells whether a parameter counts as animated. A CTrack with no curve or no keys gives null, so
// its parameter is handled as a plain value; a track of another class is returned as found.
BaseList2D* FindKeyedTrack(const BaseList2D* node, const ParameterPath& path) {
  BaseList2D* track = node ? node->FindCTrack(path) : nullptr;
  auto* animation = dynamic_cast<CTrack*>(track);
  if (!animation) return track;
  const CCurve* curve = animation->GetCurve();
  return curve && curve->GetKeyCount() > 0 ? track : nullptr;
}

// A source without a track is a success and leaves the target's own track alone. The clone is made
// before the target's track goes, so a failed copy does not cost the target its animation.
Bool CopyParameterTrack(const BaseList2D* from, BaseList2D* to, const ParameterPath& path) {
  const BaseList2D* track = from->FindCTrack(path);
  if (!track) return true;
  GeListNode* clone = track->GetClone(0, nullptr);
  BaseList2D* copy = dynamic_cast<BaseList2D*>(clone);
  if (!copy) {
    // A clone of the wrong class was never inserted anywhere, so it has to be freed here.
    if (clone) FreeListNode(clone);
    return false;
  }
  RemoveParameterTrack(to, path);
  to->InsertTrackSorted(copy);
  return true;
}

void BaseOverrideData::MarkHeld(BaseList2D* scene, const ParameterPath& path, const OverrideParamGroup* group,
                                Bool held) const {
  // Parameter flags belong to the scene and are touched from the library's one calling thread.
  if (!scene) return;
  ChangeParamFlag(scene, path, held);
  if (!IsComponentPath(path)) return;
  // The flag on the whole vector means that all of it is held. With two of three components in the
  // group it stays off, the third entry sets it, and releasing any one component clears it again.
  if (!held || (group && group->entries.size() >= 3)) ChangeParamFlag(scene, OverrideGroupKey(path), held);
}

// Records the path, stores the value or track in the override, has the ancestors back up the old
// value, and last updates the scene if this override is the one showing. A request for a path that
// is already held replaces the stored value, except in the cases that return early.
Bool BaseOverrideData::AddParameter(const OverrideRequest& request) {
  PluginNode* node = GetOverrideNode();
  BaseDocument* document = request.document;
  BaseList2D* scene = request.node;
  if (!node || !document || !document->GetTakeHelper() || !scene) return false;
  const TakeContext context(document);
  const ParameterPath& path = request.path;
  const ParameterPath key = OverrideGroupKey(path);

  // Looked up before the path is recorded below; afterwards the search could find this very
  // override, and BackUpInAncestors would no longer know whose value the scene was showing.
  const PluginNode* supplier = SupplyingOverride(context, scene, path);
  OverrideParamGroup* group = FindGroup(key);
  const Bool newGroup = group == nullptr;
  if (newGroup) {
    _groups.push_back({key, {}});
    // The pointer is taken after the push, since growing the vector can move the groups.
    group = &_groups.back();
  }
  Bool hasEntry = false;
  for (const OverrideParamEntry& entry : group->entries) hasEntry = hasEntry || entry.path == path;
  // Backups in the main take are not overwritten from outside.
  if (hasEntry && !newGroup && TakeNode::IsMain(request.take) && context.GetCurrentTake() != request.take) return true;
  if (!hasEntry) group->entries.push_back({path, 0, ParameterPath()});

  // This parameter lives in a node bit and not in a parameter value, so it has no track and takes
  // its own branch at each step.
  const Bool flagBit = path.GetLevel(0).id == OVERRIDE_FLAG_ID;
  BaseList2D* sceneTrack = flagBit ? nullptr : FindKeyedTrack(scene, path);
  const Bool animated = sceneTrack != nullptr;
  GeData backup = request.backup;
  if (animated && !request.removeTrack) {
    // An override that already has a track for the path keeps it, and the scene's track is not
    // copied over it.
    if (node->FindCTrack(path)) return true;
    if (!CopyParameterTrack(scene, node, path)) return false;
  } else if (flagBit) {
    const Int32 value = request.value.GetInt32();
    backup = GeData(value);
    // The bit is the reverse of the value: a value of 0 turns it on, any other value turns it off.
    SetNodeFlagBit(node, value == 0);
  } else {
    // A Nil backup means the caller gave none, so the scene's present value is read now, while the
    // new value has not yet reached the scene.
    if (backup.GetType() == GeDataType::Nil && !scene->GetParameter(path, backup, 0)) return false;
    if (!node->SetParameter(path, request.value, 0)) return false;
  }

  // Comes after the entry is added, because MarkHeld counts the group's entries to decide whether
  // the whole vector is held.
  MarkHeld(scene, path, group, true);
  // Runs before the scene is changed: the main take's backup is made by a nested AddParameter,
  // which looks for the scene's track, and that track may be removed further down.
  if (!BackUpInAncestors(request, backup, supplier)) return false;
  // When this override acts in the current take the scene shows its value at once: leaving the
  // take stores the scene's value back into the override, which would otherwise lose the new one.
  // The scene's track goes only then; otherwise it is the current take's animation (the main
  // take's backup would lose it on the next switch).
  if ((animated && !request.removeTrack) || !AppliesInTake(document, context.GetCurrentTake(), path)) return true;
  // Reached with a keyed track only when the request asked for its removal. Left in place, the
  // track would animate over the fixed value written below.
  if (animated) RemoveParameterTrack(scene, path);
  if (flagBit) {
    SetNodeFlagBit(scene, GetNodeFlagBit(node));
    return true;
  }
  return scene->SetParameter(path, request.value, 0);
}

// Climbs from the request's parent take and stops at the first override that already holds the
// path, or at the main take, where a backup is added. With main, A and B nested in that order and
// a new parameter in B, an A without the path is passed over and main receives the old value. A
// take without a parent has nothing to do, which also ends the recursion through AddParameter.
Bool BaseOverrideData::BackUpInAncestors(const OverrideRequest& request, const GeData& backup,
                                         const PluginNode* supplier) {
  const TakeContext context(request.document);
  PluginNode* main = context.GetMainTake();
  BaseList2D* scene = request.node;
  const ParameterPath& path = request.path;
  const Bool renderData = scene->IsInstanceOf(kRenderDataType) || scene->IsInstanceOf(kRenderDataBaseType);
  for (PluginNode* ancestor = TakeNode::GetParent(request.take); ancestor; ancestor = TakeNode::GetParent(ancestor)) {
    // For render settings, an ancestor with render data of its own is replaced by the main take,
    // so the climb ends there and the takes between are not asked.
    PluginNode* take = (renderData && TakeNode::GetRenderData(ancestor, &context)) ? main : ancestor;
    PluginNode* other = context.FindOverride(take, scene);
    BaseOverrideData* data = BaseOverride::GetData(other);
    if (data && data->IsParameterOverridden(path)) {
      if (path.GetLevel(0).id == OVERRIDE_FLAG_ID) {
        SetNodeFlagBit(GetOverrideNode(), backup.GetInt32() == 0);
        continue;
      }
      // The scene's value is this take's own only while it supplies the parameter; any other
      // time the take keeps the value it holds.
      return other != supplier || other->SetParameter(path, backup, 0);
    }
    // Takes between that do not hold the path get no backup; only the main take is given a new
    // one.
    if (take != main) continue;
    OverrideRequest backupRequest;
    backupRequest.document = request.document;
    backupRequest.node = scene;
    backupRequest.take = main;
    backupRequest.path = path;
    backupRequest.value = backup;
    backupRequest.known = other;
    if (data) {
      data->AddParameter(backupRequest);
      return true;
    }
    other = CreateOverride(request.document, main, scene);
    data = BaseOverride::GetData(other);
    return data && data->AddParameter(backupRequest);
  }
  return true;
}

// Releases the path and gives the scene the value it falls back to. With 10 in main, 20 in A and
// 30 in B below A, removing it from B while B is current puts 20 back, not 10. False can also come
// back after the entry is gone, when no take or current take is found.
Bool BaseOverrideData::RemoveParameter(BaseDocument* document, const ParameterPath& path) {
  OverrideParamGroup* group = FindGroup(OverrideGroupKey(path));
  if (!group) return false;
  BaseList2D* scene = GetSceneNode();
  PluginNode* node = GetOverrideNode();
  if (!scene || !node) return false;
  const TakeContext context(document);
  PluginNode* take = GetTake(document);
  PluginNode* current = context.GetCurrentTake();
  // Asked while the entry is still there: afterwards the override no longer holds the path, and
  // a descendant take that was showing its value would keep it with the backup gone.
  const Bool shown = take && current && (take == current || AppliesInTake(document, current, path));
  for (size_t i = 0; i < group->entries.size(); ++i) {
    if (group->entries[i].path != path) continue;
    MarkHeld(scene, path, group, false);
    group->entries.erase(group->entries.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  // The groups lie in one block, so the pointer difference is the group's index. The pointer must
  // not be used after this erase.
  if (group->entries.empty()) _groups.erase(_groups.begin() + (group - _groups.data()));
  RemoveParameterTrack(node, path);

  if (!take || !current) return false;
  // In the current take the scene's track belongs to this override, and would go on animating over
  // the ancestor's fixed value. An animated ancestor has its own track copied in below.
  if (take == current) RemoveParameterTrack(scene, path);
  if (shown) {
    // The nearest ancestor that holds the path decides, and the walk stops there; overrides
    // without the path are skipped.
    for (PluginNode* ancestor = TakeNode::GetParent(take); ancestor; ancestor = TakeNode::GetParent(ancestor)) {
      PluginNode* other = context.FindOverride(ancestor, scene);
      const BaseOverrideData* data = BaseOverride::GetData(other);
      if (!data || !data->IsParameterOverridden(path)) continue;
      if (data->IsParameterAnimated(path)) {
        CopyParameterTrack(other, scene, path);
      } else {
        GeData value;
        if (other->GetParameter(path, value, 0)) scene->SetParameter(path, value, 0);
      }
      break;
    }
    if (scene->IsInstanceOf(kMaterialType)) scene->SetBit(OVERRIDE_MATERIAL_BIT);
  }
  // The path is no longer held, so the user data descriptions are rebuilt to hide it.
  return CopyUserData(node);
}

// An override acts in its own take and in the takes below it, down to the next one that overrides
// the same path. With main, A, B and C nested in that order, A's value acts in C until B or C
// holds the path too.
Bool BaseOverrideData::AppliesInTake(BaseDocument* document, PluginNode* take, const ParameterPath& path) const {
  if (!take || !document || !IsParameterOverridden(path)) return false;
  PluginNode* own = GetTake(document);
  // An override for which no take is found counts as acting, as does one asked about its own take.
  if (!own || take == own) return true;
  if (!IsAncestorOrSelf(take, own)) return false;
  const TakeContext context(document);
  BaseList2D* scene = GetSceneNode();
  for (PluginNode* t = take; t; t = TakeNode::GetParent(t)) {
    const BaseOverrideData* data = BaseOverride::GetData(context.FindOverride(t, scene));
    // The first holder met on the way up settles it. The main take's override is refused here
    // because it is a backup of the scene's values; it acts only when main itself is the take
    // asked about.
    if (data && data->IsParameterOverridden(path)) return t == own && !TakeNode::IsMain(t);
  }
  return false;
}

// Leads from a parameter of the override to the same path on the scene node, but only while the
// scene shows this override's values. On false the outputs must not be used.
Bool BaseOverrideData::TranslateParameter(const ParameterPath& path, ParameterPath& outPath,
                                          BaseList2D*& outNode) const {
  const PluginNode* node = GetOverrideNode();
  BaseDocument* document = node ? node->GetDocument() : nullptr;
  const PluginNode* current = TakeContext(document).GetCurrentTake();
  PluginNode* take = GetTake(document);
  if (!current || !take) return false;
  // In the current take the path is accepted even when it is not overridden; from another take it
  // has to be held and reach the current one.
  if (take != current && !AppliesInTake(document, const_cast<PluginNode*>(current), path)) return false;
  outNode = GetSceneNode();
  outPath = path;
  return outNode != nullptr;
}

Bool BaseOverrideData::CopyUserData(BaseList2D* overrideNode) {
  BaseList2D* scene = GetSceneNode();
  if (!overrideNode || !scene) return true;
  BaseContainer& descriptions = *overrideNode->GetUserDataContainer();
  // The whole set is copied afresh from the scene, so hidden flags left by an earlier call vanish
  // and the loop starts from the scene's own settings.
  descriptions = *scene->GetUserDataContainer();
  const Bool showHeld = overrideNode->GetBit(OVERRIDE_SHOWN_BIT);
  for (Int32 i = 0;; ++i) {
    GeData* entry = descriptions.GetIndexData(i);
    if (!entry) break;
    BaseContainer* description = entry->GetContainer();
    if (!description) continue;
    const Int32 id = descriptions.GetIndexId(i);
    const Bool held = IsParameterOverridden(ParameterPath(ParameterLevel(ID_USERDATA_LEVEL), ParameterLevel(id)));
    // Both conditions are needed: a held parameter stays hidden while the override's shown bit is
    // off. A parameter that passes keeps the hidden flag it has in the scene.
    if (!(held && showHeld)) {
      description->SetBool(kDescHidden, true);
      continue;
    }
    // A shown parameter shows its enclosing groups up to the top.
    Int32 parent = description->GetInt32(kDescParent, 0);
    // Parent id 0 means the top level. A parent id with no description ends the climb early.
    for (Int32 depth = 0; parent != 0 && depth < kMaxGroupDepth; ++depth) {
      BaseContainer* group = descriptions.GetContainerInstance(parent);
      if (!group) break;
      group->SetBool(kDescHidden, false);
      parent = group->GetInt32(kDescParent, 0);
    }
  }
  return true;
}

}  // namespace scenedoc
