// The layer list of the layer shader: making, placing, finding, comparing and copying layers.
#include "c4d_blendlayer.h"
#include "c4d_blendlayer_effects.h"
#include "c4d_debug.h"
#include "c4d_layershader.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {

constexpr const char* kToolsSource = "private_ge_mtools";

// True when the list lies inside the layer (the layer itself is a folder holding it, directly or
// further down), so placing the layer there would make it its own ancestor.
Bool ListInsideLayer(const CBlendLayers* list, const BlendLayer* layer) {
  // Climbs from the list to the folder that owns it, then to the list holding that folder. With
  // folder A holding folder B, a question about B's children and A passes B, moves to A's
  // children, finds A as their folder and gives true. The climb ends with false at a list without
  // a folder or a folder without an owner.
  for (const CBlendLayers* l = list; l;) {
    const BlendFolder* folder = l->GetOwnerFolder();
    if (!folder) return false;
    if (folder == layer) return true;
    l = folder->GetOwner();
  }
  return false;
}

}  // namespace

CBlendLayers::~CBlendLayers() {
  // The list owns its layers; none may outlive it.
  FreeAll();
  _second.Free();
}

// The qualified call reaches the array base; an unqualified one would call this method again
// without end.
void CBlendLayers::FreeAll() { CDynamicObjectArray<BlendLayer>::FreeAll(); }

void CBlendLayers::FreeLayer(BlendLayer** entry) {
  if (!entry || !*entry) return;
  DeleteObj(*entry);
}

BlendLayer* CBlendLayers::AllocObject() {
  // Layers cannot be made without a kind.
  DebugStop(__LINE__, BLENDLAYER_DEBUG_SOURCE);
  return nullptr;
}

// The layer comes back in no list and belongs to the caller, who stores it and sets its owner. An
// unlisted kind gives null, which StoreAtEnd and InsertNewLayer pass on.
BlendLayer* CBlendLayers::AllocLayer(Int32 kind) {
  switch (kind) {
    case BLENDLAYER_FOLDER: return BlendFolder::Alloc();
    case BLENDLAYER_SHADER: return BlendShader::Alloc();
    case BLENDLAYER_BC: return BlendEffectBC::Alloc();
    case BLENDLAYER_HSL: return BlendEffectHSL::Alloc();
    case BLENDLAYER_POSTERIZE: return BlendEffectPosterize::Alloc();
    case BLENDLAYER_COLORIZE: return BlendEffectColorize::Alloc();
    case BLENDLAYER_CLAMP: return BlendEffectClamp::Alloc();
    case BLENDLAYER_CLIP: return BlendEffectClip::Alloc();
    case BLENDLAYER_DISTORT: return BlendEffectDistorter::Alloc();
    case BLENDLAYER_TRANSFORM: return BlendEffectTransform::Alloc();
    default: DebugStop(__LINE__, BLENDLAYER_DEBUG_SOURCE); return nullptr;
  }
}

// Takes the layer over in either case: it is stored, or freed when the array cannot grow, so the
// caller must not use its own pointer after a null result. Null is accepted so that a failed
// AllocLayer can be passed straight in.
BlendLayer* CBlendLayers::StoreAtEnd(BlendLayer* layer) {
  if (!layer) return nullptr;
  const Int32 count = array_.GetCount();
  if (count >= array_.GetCapacity()) {
    // Growth is one percent of the count but at least 20 slots: 500 layers give 5, so 20 is used;
    // 5000 layers give 50.
    const Int32 step = count / 100 > 20 ? count / 100 : 20;
    if (!array_.Grow(step, 0, true)) {
      DebugStop(__LINE__, kToolsSource);
      FreeLayer(&layer);
      return nullptr;
    }
  }
  array_.Append(layer);
  return layer;
}

BlendLayer* CBlendLayers::AppendLayer(Int32 kind) { return StoreAtEnd(AllocLayer(kind)); }

BlendLayer* CBlendLayers::InsertNewLayer(Int32 kind, Int32 index) {
  BlendLayer* layer = AllocLayer(kind);
  if (!layer) return nullptr;
  // The slot is opened once the layer exists, so a failed allocation leaves no empty entry in the
  // list.
  BlendLayer** slot = array_.InsertSlots(index, 1, 0);
  if (!slot) {
    FreeLayer(&layer);
    return nullptr;
  }
  *slot = layer;
  return layer;
}

BlendLayer* CBlendLayers::AddLayer(Int32 kind, Int32 layerId, Bool append) {
  BlendLayer* layer = append ? AppendLayer(kind) : InsertNewLayer(kind, 0);
  if (!layer) return nullptr;
  // AppendLayer and InsertNewLayer only store the layer. The owner is set here because GetNext and
  // InsertLayer find the layer's list through it.
  layer->SetOwner(this);
  layer->SetReady(true);
  layer->SetSelected(false);
  layer->SetLayerId(layerId);
  layer->SetImageAlpha(0);
  return layer;
}

BlendLayer* CBlendLayers::GetLayer(Int32 index) const {
  BlendLayer* const* slot = array_.GetItem(index);
  return slot ? *slot : nullptr;
}

Int32 CBlendLayers::FindIndex(const BlendLayer* layer) const {
  if (!layer) return -1;
  for (Int32 i = 0; i < array_.GetCount(); ++i)
    if (array_[i] == layer) return i;
  return -1;
}

// Goes depth first: a folder's own id is tested before its children, and its whole content before
// the next sibling, so the first match in that order wins if an id occurs twice.
BlendLayer* CBlendLayers::FindLayer(Int32 layerId) const {
  for (Int32 i = 0; i < array_.GetCount(); ++i) {
    BlendLayer* layer = array_[i];
    if (!layer) continue;
    if (layer->GetLayerId() == layerId) return layer;
    if (layer->GetType() == BLENDLAYER_FOLDER) {
      if (BlendLayer* found = static_cast<BlendFolder*>(layer)->GetChildren()->FindLayer(layerId)) return found;
    }
  }
  return nullptr;
}

void CBlendLayers::ClearSelection() {
  for (Int32 i = 0; i < array_.GetCount(); ++i) {
    BlendLayer* layer = array_[i];
    if (!layer) continue;
    layer->SetSelected(false);
    if (layer->GetType() == BLENDLAYER_FOLDER) static_cast<BlendFolder*>(layer)->GetChildren()->ClearSelection();
  }
}

// Walks in the same order as FindLayer, so a selected folder is returned ahead of selected layers
// inside it.
BlendLayer* CBlendLayers::GetSelected() const {
  for (Int32 i = 0; i < array_.GetCount(); ++i) {
    BlendLayer* layer = array_[i];
    if (!layer) continue;
    if (layer->IsSelected()) return layer;
    if (layer->GetType() == BLENDLAYER_FOLDER) {
      if (BlendLayer* found = static_cast<BlendFolder*>(layer)->GetChildren()->GetSelected()) return found;
    }
  }
  return nullptr;
}

Bool CBlendLayers::InsertLayer(BlendLayer* layer, BlendLayer* anchor, Int32 mode) {
  if (!layer || layer == anchor) return false;
  CBlendLayers* target = this;
  // Without an anchor the layer goes to the front of this list; under a folder it becomes the
  // first child.
  Int32 index = 0;
  if (anchor && mode == BLENDLAYER_INSERT_UNDER) {
    if (anchor->GetType() != BLENDLAYER_FOLDER) return false;
    target = static_cast<BlendFolder*>(anchor)->GetChildren();
  } else if (anchor) {
    // An anchor elsewhere, or a mode without a meaning, leaves the layer with the caller.
    const Int32 at = FindIndex(anchor);
    if (at < 0 || (mode != BLENDLAYER_INSERT_BEFORE && mode != BLENDLAYER_INSERT_AFTER)) return false;
    index = mode == BLENDLAYER_INSERT_AFTER ? at + 1 : at;
  }
  // Tested before the layer leaves its old list, so a refused move changes nothing.
  if (ListInsideLayer(target, layer)) return false;
  // A layer still in a list leaves it first, so no list ever holds it twice.
  if (CBlendLayers* old = layer->GetOwner()) {
    const Int32 oldIndex = old->FindIndex(layer);
    if (oldIndex >= 0) {
      // Taking out an earlier entry shifts the target place down by one. Moving A behind C in A,
      // B, C starts with index 3; A leaves slot 0, the index becomes 2, and the result is B, C, A.
      if (old == target && oldIndex < index) --index;
      old->array_.RemoveAt(oldIndex);
    }
    layer->SetOwner(nullptr);
  }
  BlendLayer** slot = target->array_.InsertSlots(index, 1, 0);
  if (!slot) return false;
  *slot = layer;
  layer->SetOwner(target);
  return true;
}

// Gives the layer up without freeing it, so the caller owns it afterwards. The search covers this
// list only, not the folders in it.
void CBlendLayers::DetachLayer(BlendLayer* layer) {
  const Int32 index = FindIndex(layer);
  if (index < 0) {
    DebugStop(__LINE__, BLENDLAYER_DEBUG_SOURCE);
    return;
  }
  array_.RemoveAt(index);
  layer->SetOwner(nullptr);
}

void CBlendLayers::RemoveLayer(BlendLayer* layer, BaseDocument* document, Bool undo) {
  const Int32 index = FindIndex(layer);
  if (index < 0) return;
  // The call goes through the layer, so it has to come before the layer is freed and its slot
  // closed.
  layer->DeleteShaders(document, undo);
  FreeLayer(&array_[index]);
  array_.RemoveAt(index);
}

void CBlendLayers::DeleteShaders(BaseDocument* document, Bool undo) {
  for (Int32 i = 0; i < array_.GetCount(); ++i)
    if (array_[i]) array_[i]->DeleteShaders(document, undo);
}

// Gives 0 for equal and 1 for any difference, so the result cannot be used for sorting. A null
// entry counts as a difference, even against another null.
Int32 CBlendLayers::Compare(const CBlendLayers* other) const {
  if (!other || other->GetCount() != GetCount()) return 1;
  for (Int32 i = 0; i < GetCount(); ++i) {
    const BlendLayer* a = array_[i];
    const BlendLayer* b = other->array_[i];
    if (!a || !b || a->Compare(b) != 0) return 1;
  }
  return 0;
}

Bool CBlendLayers::IsSame(const CBlendLayers* other, Bool flag) const {
  if (!other || other->GetCount() != GetCount()) return false;
  for (Int32 i = 0; i < GetCount(); ++i) {
    const BlendLayer* a = array_[i];
    const BlendLayer* b = other->array_[i];
    if (!a || !b || !a->IsSame(b, flag)) return false;
  }
  return true;
}

Bool CBlendLayers::CopyTo(CBlendLayers* destination, LinkTranslation* translation) const {
  if (!destination) return false;
  // Copying a list onto itself would free the source first.
  if (destination == this) return true;
  // The destination's former content is gone from here on. A later failure leaves it with the
  // layers copied so far.
  destination->FreeAll();
  for (Int32 i = 0; i < GetCount(); ++i) {
    const BlendLayer* source = array_[i];
    if (!source) return false;
    BlendLayer* copy = destination->AppendLayer(source->GetType());
    if (!copy) return false;
    copy->SetReady(true);
    copy->SetOwner(destination);
    copy->SetLayerId(source->GetLayerId());
    copy->SetImageAlpha(0);
    if (!source->CopyTo(copy, translation)) return false;
  }
  return destination->GetCount() == GetCount();
}

Bool CBlendLayers::TakeLayers(CBlendLayers* source) {
  if (!source || source == this) return false;
  const Int32 n = source->GetCount();
  if (n == 0) return true;
  // The ancestry test of each layer and the growth below come before the first move, so a refusal
  // leaves both lists as they were.
  for (Int32 i = 0; i < n; ++i)
    if (ListInsideLayer(this, source->array_[i])) return false;
  if (!array_.Grow(n, 0, true)) return false;
  for (Int32 i = 0; i < n; ++i) {
    BlendLayer* layer = source->array_[i];
    if (!layer) continue;
    array_.Append(layer);
    layer->SetOwner(this);
  }
  // The layers belong here now: only the source's pointer block goes.
  source->array_.Free();
  return true;
}

BlendLayer* BlendLayer::GetNext() const {
  if (!_owner) return nullptr;
  // The place is searched anew on each call, so walking a list this way costs a search per step.
  // The walk stays among siblings and neither enters nor leaves a folder.
  const Int32 index = _owner->FindIndex(this);
  return index < 0 ? nullptr : _owner->GetLayer(index + 1);
}

}  // namespace scenedoc
