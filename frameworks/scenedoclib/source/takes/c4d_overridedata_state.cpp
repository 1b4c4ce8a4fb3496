// Moving values between an override and its scene node when the current take changes.
#include "c4d_overridedata.h"
#include "c4d_pluginnode.h"

namespace scenedoc {

namespace {

constexpr Int32 kObjectBaseType = 5155;

Bool Collected(const OverrideParamGroups* collected, const ParameterPath& path) {
  return collected && ParamGroupsHold(*collected, path);
}

}  // namespace

// Run when a take is left: brings the scene's present values back into the override, so edits made
// while the take was current are kept. A failed read or write returns false at once, with the
// earlier parameters already stored.
Bool BaseOverrideData::StoreNodeValues(const TakeContext*, OverrideParamGroups* collected) {
  PluginNode* node = GetOverrideNode();
  BaseList2D* scene = GetSceneNode();
  if (!node || !_take.GetLink() || !scene) return false;
  for (const OverrideParamGroup& group : _groups) {
    if (group.key.GetLevel(0).id == OVERRIDE_SKIPPED_KEY) continue;
    for (const OverrideParamEntry& entry : group.entries) {
      const ParameterPath& path = entry.path;
      // A path on the list is skipped, so when several calls share one list the first to reach a
      // path handles it.
      if (Collected(collected, path)) continue;
      if (path.GetLevel(0).id == OVERRIDE_FLAG_ID) {
        SetNodeFlagBit(node, GetNodeFlagBit(scene));
      } else if (BaseList2D* track = scene->FindCTrack(path)) {
        RemoveParameterTrack(node, path);
        // The track is moved, not copied: the scene loses it and the override owns it from here.
        // The override's old track is freed first, so the path does not end up with two.
        track->Remove();
        node->InsertTrackSorted(track);
      } else {
        // ApplyValuesToNode prefers a track to a value, so an old one left here would hide the
        // value being stored.
        RemoveParameterTrack(node, path);
        GeData value;
        if (!scene->GetParameter(path, value, 0) || !node->SetParameter(path, value, 0)) return false;
      }
      if (collected) AddToParamGroups(*collected, path);
      MarkHeld(scene, path, &group, false);
    }
  }
  return true;
}

// The reverse of StoreNodeValues: writes the override's values into the target, or into the scene
// node when the target is null.
Bool BaseOverrideData::ApplyValuesToNode(const TakeContext*, OverrideParamGroups* collected, BaseList2D* target) {
  PluginNode* node = GetOverrideNode();
  BaseList2D* scene = GetSceneNode();
  if (!node || !_take.GetLink() || !scene) return false;
  if (!target) target = scene;

  // The rotation order goes first: the rotation values that follow are read in it.
  const ParameterPath order{ParameterLevel(ID_OBJECT_ROTATION_ORDER)};
  if (target->IsInstanceOf(kObjectBaseType) && IsParameterOverridden(order) && !Collected(collected, order)) {
    GeData value;
    // An order that cannot be read is applied as 0 instead of failing the whole call.
    if (!node->GetParameter(order, value, 0)) value = GeData(Int32(0));
    target->SetParameter(order, value, 0);
    if (collected) AddToParamGroups(*collected, order);
  }

  for (const OverrideParamGroup& group : _groups) {
    const ParameterLevel& key = group.key.GetLevel(0);
    // The rotation order was dealt with above, so its group is not applied a second time.
    if (key.id == OVERRIDE_SKIPPED_KEY || (key.id == ID_OBJECT_ROTATION_ORDER && key.dataType == DTYPE_ROTATION_ORDER))
      continue;
    for (const OverrideParamEntry& entry : group.entries) {
      const ParameterPath& path = entry.path;
      if (Collected(collected, path)) continue;
      if (path.GetLevel(0).id == OVERRIDE_FLAG_ID) {
        SetNodeFlagBit(target, GetNodeFlagBit(node));
      } else if (node->FindCTrack(path)) {
        // A copy is made here, so the override keeps its animation and can be applied again.
        if (!CopyParameterTrack(node, target, path)) return false;
      } else {
        // A track still on the target would animate over the fixed value.
        RemoveParameterTrack(target, path);
        GeData value;
        if (!node->GetParameter(path, value, 0) || !target->SetParameter(path, value, 0)) return false;
      }
      if (collected) AddToParamGroups(*collected, path);
    }
  }
  return true;
}

Bool BaseOverrideData::StoreNodeValuesAndCollect(const TakeContext* context, OverrideParamGroups& collected) {
  if (!_take.GetLink() || !GetOverrideNode() || !GetSceneNode()) return false;
  // No list is passed, so no path is skipped as already handled. The caller's list is then
  // replaced, not extended, and only after the whole store succeeded.
  if (!StoreNodeValues(context, nullptr)) return false;
  collected = _groups;
  return true;
}

Bool BaseOverrideData::ApplyValuesToNodeAndCollect(const TakeContext* context, OverrideParamGroups& collected,
                                                   BaseList2D* target) {
  if (!_take.GetLink() || !GetOverrideNode() || !GetSceneNode()) return false;
  // Works as in the storing variant: the values are applied without a list, and a failure leaves
  // the caller's list as it was.
  if (!ApplyValuesToNode(context, nullptr, target)) return false;
  collected = _groups;
  return true;
}

}  // namespace scenedoc
