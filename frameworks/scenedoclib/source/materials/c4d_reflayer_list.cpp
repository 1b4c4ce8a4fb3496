// The list of a material's reflectance layers: making, naming, removing, copying and comparing
// layers, and the record hooks of the object array.
#include "c4d_debug.h"
#include "c4d_hyperfile.h"
#include "c4d_reflayer.h"

namespace scenedoc {

namespace {

// Manages the ordered set of layers a material owns, from creation to removal. NewLayer places a
// layer, picks its number with FindFreeNumber, and sets owner and id before the defaults are
// written. CopyTo rebuilds another list through the same NewLayer call and then overwrites each
// new layer's identity. RemoveLayer clears the tracks while the layer still exists and frees it
// afterwards. The object array calls the two record hooks at the end to store and load single
// layers.
const Char* const kNewLayerStem = "Layer ";
// Must equal the length of kNewLayerStem, since number parsing starts at this character.
constexpr Int32 kNewLayerStemLength = 6;

}  // namespace

XReflectionLayers::~XReflectionLayers() {
  // A list dropped without FreeAll still owns its layers.
  FreeAll();
}

Bool XReflectionLayers::CopyTo(CDynamicObjectArray<XReflectionLayer>* dest, Bool) const {
  XReflectionLayers* to = dynamic_cast<XReflectionLayers*>(dest);
  // Refusing the list itself has to come before FreeAll, which would otherwise destroy the layers
  // about to be copied.
  if (!to || to == this) return false;
  to->FreeAll();
  for (Int32 i = 0; i < GetCount(); ++i) {
    const XReflectionLayer* source = GetLayer(i);
    if (!source) continue;
    // With no container the new layer gets no settings. Its generated name is replaced by the copy
    // below, which keeps names exactly, duplicates included.
    XReflectionLayer* layer = to->NewLayer(nullptr, nullptr, source->GetLayerId(), true);
    if (!layer) return false;
    source->CopyTo(to, layer, nullptr, nullptr, nullptr, true, true, false, false);
  }
  // A null entry in this list is skipped, so the counts then differ and the result is false.
  return to->GetCount() == GetCount();
}

void XReflectionLayers::FreeLayer(XReflectionLayer** entry) {
  if (entry && *entry) XReflectionLayer::Free(*entry);
}

// Repeats the scan until a whole pass finds no match, because a raised number may equal a name
// already passed. With "Layer 2" and "Layer 1", the first pass raises 1 to 2, the second raises 2
// to 3, and the third finds nothing, giving 3. Only the position counts: "Metal 1" also takes 1
// for a stem of length 6.
Int32 XReflectionLayers::FindFreeNumber(Int32 stemLength) const {
  Int32 number = 1;
  Bool hit = true;
  while (hit) {
    hit = false;
    for (Int32 i = 0; i < GetCount(); ++i) {
      const XReflectionLayer* layer = GetLayer(i);
      if (!layer) continue;
      const String& name = layer->_name;
      if (name.GetLength() <= stemLength) continue;
      if (name.SubStr(stemLength, name.GetLength() - stemLength).ToInt32() == number) {
        ++number;
        hit = true;
      }
    }
  }
  return number;
}

XReflectionLayer* XReflectionLayers::AppendNewLayer() {
  XReflectionLayer* layer = AllocLayer();
  if (!layer) return nullptr;
  const Int32 count = GetCount();
  // Grows by one percent of the count but by at least 20: 500 layers give 20, 3000 give 30.
  const Int32 step = count / 100 > 20 ? count / 100 : 20;
  if (array_.GetCount() >= array_.GetCapacity() && !array_.Grow(step, step, true)) {
    DebugStop(__LINE__, "private_ge_mtools");
    FreeLayer(&layer);
    return nullptr;
  }
  array_.Append(layer);
  return layer;
}

XReflectionLayer* XReflectionLayers::NewLayer(BaseDocument* document, BaseContainer* container, Int32 layerId,
                                              Bool append) {
  XReflectionLayer* layer = nullptr;
  if (append) {
    layer = AppendNewLayer();
  } else {
    layer = AllocLayer();
    if (layer) {
      XReflectionLayer** slot = array_.InsertSlots(0, 1, 0);
      if (slot)
        *slot = layer;
      else
        FreeLayer(&layer);
    }
  }
  if (!layer) return nullptr;

  // The new layer is already in the list, but its name is still empty and so takes no number.
  const Int32 number = FindFreeNumber(kNewLayerStemLength);
  layer->_owner = this;
  // The id must be in place before InitDefaults, which derives the block it writes from it.
  layer->_id = layerId;
  layer->_name = String(kNewLayerStem) + String::FromInt32(number);
  layer->InitDefaults(document, container);
  return layer;
}

Int32 XReflectionLayers::FindLayer(const XReflectionLayer* layer) const {
  if (!layer) return -1;
  // Matches by address, so an equal copy of a layer is not found.
  for (Int32 i = 0; i < GetCount(); ++i)
    if (GetLayer(i) == layer) return i;
  return -1;
}

Bool XReflectionLayers::RemoveLayer(BaseList2D* material, BaseContainer* container, XReflectionLayer* layer, Bool) {
  // A layer of another list is not ours to touch: its id may name a block of this material.
  const Int32 index = FindLayer(layer);
  if (index < 0) return false;
  // Needs the layer's id to find its settings, so it runs before the layer is freed. Only tracks
  // are removed; the setting values stay in the container.
  if (container) layer->RemoveTracks(*container, material);
  FreeLayer(&array_[index]);
  array_.RemoveAt(index);
  return true;
}

XReflectionLayer* XReflectionLayers::GetTransparencyLayer() const {
  for (Int32 i = 0; i < GetCount(); ++i) {
    XReflectionLayer* layer = GetLayer(i);
    // If several layers carry the flag, the first in list order is returned.
    if (layer && layer->TestFlags(REFLAYER_FLAG_TRANSPARENCY)) return layer;
  }
  return nullptr;
}

Int32 XReflectionLayers::Compare(const XReflectionLayers* other) const {
  if (!other || other->GetCount() != GetCount()) return 1;
  for (Int32 i = 0; i < GetCount(); ++i) {
    const XReflectionLayer* a = GetLayer(i);
    const XReflectionLayer* b = other->GetLayer(i);
    // Layers are compared position by position, so the same layers in another order count as
    // different.
    if (!a || !b || a->Compare(*b) != 0) return 1;
  }
  return 0;
}

Bool XReflectionLayers::WriteObject(HyperFile* hf, const XReflectionLayer* obj) const {
  return obj && obj->Write(hf);
}

Bool XReflectionLayers::ReadNewObject(HyperFile* hf, XReflectionLayer** obj, Int32 level) {
  *obj = AllocLayer();
  if (!*obj) return hf->Fail(HYPERFILE_ERROR_MEMORY);
  // A layer whose record fails to read is still handed back through obj, along with the false
  // result.
  const Bool ok = (*obj)->Read(hf, level);
  (*obj)->_owner = this;
  return ok;
}

}  // namespace scenedoc
