// Moving values between an override and its scene node when the current take changes.
#include "c4d_overridedata.h"
#include "c4d_pluginnode.h"

namespace scenedoc {

namespace {

constexpr Int32 kObjectBaseType = 5155;

// The track is taken out of its list before it is freed; a path without a track is left as it is.
void DropTrack(BaseList2D* node, const ParameterPath& path) {
  GeListNode* track = node->FindCTrack(path);
  if (!track) return;
  track->Remove();
  FreeListNode(track);
}

// Without a collected set no path counts as handled, so every entry is processed.
Bool Collected(const OverrideParamGroups* collected, const ParameterPath& path) {
  return collected && ParamGroupsHold(*collected, path);
}

}  // namespace

// Brings the scene node's present values back into the override's own node. Paths already in the
// collected set are skipped and handled ones are added, so among calls sharing a set the first one
// to handle a parameter wins. A failure returns at once and leaves earlier entries stored.
Bool BaseOverrideData::StoreNodeValues(const TakeContext*, OverrideParamGroups* collected) {
  PluginNode* node = GetOverrideNode();
  BaseList2D* scene = GetSceneNode();
  if (!node || !_take.GetLink() || !scene) return false;
  for (const OverrideParamGroup& group : _groups) {
    if (group.key.GetLevel(0).id == OVERRIDE_SKIPPED_KEY) continue;
    for (const OverrideParamEntry& entry : group.entries) {
      const ParameterPath& path = entry.path;
      if (Collected(collected, path)) continue;
      if (path.GetLevel(0).id == OVERRIDE_FLAG_ID) {
        SetNodeFlagBit(node, GetNodeFlagBit(scene));
      } else if (BaseList2D* track = scene->FindCTrack(path)) {
        // The scene's track is moved, not cloned, so the scene node no longer has it afterwards.
        // The override's old track goes first, to keep one track per parameter.
        DropTrack(node, path);
        track->Remove();
        node->InsertTrackSorted(track);
      } else {
        // The scene has no track here, so an old one in the override must go too, or it would
        // remain beside the plain value.
        DropTrack(node, path);
        GeData value;
        if (!scene->GetParameter(path, value, 0) || !node->SetParameter(path, value, 0)) return false;
      }
      if (collected) AddToParamGroups(*collected, path);
      MarkHeld(scene, path, &group, false);
    }
  }
  return true;
}

// The opposite direction: values go from the override's node to the target, or to the scene node
// when no target is given. The collected set works as in StoreNodeValues.
Bool BaseOverrideData::ApplyValuesToNode(const TakeContext*, OverrideParamGroups* collected, BaseList2D* target) {
  PluginNode* node = GetOverrideNode();
  BaseList2D* scene = GetSceneNode();
  if (!node || !_take.GetLink() || !scene) return false;
  if (!target) target = scene;

  // The rotation order goes first: the rotation values that follow are read in it.
  const ParameterPath order{ParameterLevel(ID_OBJECT_ROTATION_ORDER)};
  if (target->IsInstanceOf(kObjectBaseType) && IsParameterOverridden(order) && !Collected(collected, order)) {
    GeData value;
    // A rotation order that cannot be read is applied as 0 instead of ending the call.
    if (!node->GetParameter(order, value, 0)) value = GeData(Int32(0));
    target->SetParameter(order, value, 0);
    if (collected) AddToParamGroups(*collected, order);
  }

  for (const OverrideParamGroup& group : _groups) {
    const ParameterLevel& key = group.key.GetLevel(0);
    // The rotation order group was dealt with above, so it is not applied a second time after the
    // rotation values.
    if (key.id == OVERRIDE_SKIPPED_KEY || (key.id == ID_OBJECT_ROTATION_ORDER && key.dataType == DTYPE_ROTATION_ORDER))
      continue;
    for (const OverrideParamEntry& entry : group.entries) {
      const ParameterPath& path = entry.path;
      if (Collected(collected, path)) continue;
      if (path.GetLevel(0).id == OVERRIDE_FLAG_ID) {
        SetNodeFlagBit(target, GetNodeFlagBit(node));
      } else if (const BaseList2D* track = node->FindCTrack(path)) {
        // Tracks are cloned here, so the override keeps its own and can be applied again.
        GeListNode* clone = track->GetClone(0, nullptr);
        BaseList2D* copy = dynamic_cast<BaseList2D*>(clone);
        // The clone is checked before the target's track is dropped, so a failed clone leaves the
        // target's animation in place.
        if (!copy) {
          if (clone) FreeListNode(clone);
          return false;
        }
        DropTrack(target, path);
        target->InsertTrackSorted(copy);
      } else {
        DropTrack(target, path);
        GeData value;
        if (!node->GetParameter(path, value, 0) || !target->SetParameter(path, value, 0)) return false;
      }
      if (collected) AddToParamGroups(*collected, path);
    }
  }
  return true;
}

// Null is passed on, so no path is skipped. The set is then replaced by this override's groups,
// not extended, and stays unchanged on failure.
Bool BaseOverrideData::StoreNodeValuesAndCollect(const TakeContext* context, OverrideParamGroups& collected) {
  if (!_take.GetLink() || !GetOverrideNode() || !GetSceneNode()) return false;
  if (!StoreNodeValues(context, nullptr)) return false;
  collected = _groups;
  return true;
}

// Same pattern as StoreNodeValuesAndCollect, but towards the target; values applied before a
// failure remain although nothing is collected.
Bool BaseOverrideData::ApplyValuesToNodeAndCollect(const TakeContext* context, OverrideParamGroups& collected,
                                                   BaseList2D* target) {
  if (!_take.GetLink() || !GetOverrideNode() || !GetSceneNode()) return false;
  if (!ApplyValuesToNode(context, nullptr, target)) return false;
  collected = _groups;
  return true;
}

}  // namespace scenedoc
