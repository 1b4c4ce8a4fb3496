// A reflectance layer: identity, flags, its list record, copies between materials, track
// clean-up and the shaders it links.
#include "c4d_reflayer.h"

#include "c4d_basecontainer.h"
#include "c4d_baselist2d.h"
#include "c4d_ctrack.h"
#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_nodefactory.h"
#include "c4d_parameterpath.h"
#include "c4d_reflayer_settings.h"

namespace scenedoc {

namespace {

// Layer ids whose blocks lie inside the reflectance parameter range.

}  // namespace

// Implements a single reflectance layer, whose object holds identity and state while its settings
// sit in the material's container at a base computed from the layer id. Getters, copying, track
// removal and shader collection all add fixed offsets to that base, so the id decides which block
// they touch. CopyTo carries name, id and flags across and hands each setting to CopyParameter,
// which clones linked shaders and copies other values with their tracks. RemoveTracks and
// CollectShaders walk similar offset tables through RemoveTrack and CollectShader.
XReflectionLayer* XReflectionLayer::Alloc() { return NewObj<XReflectionLayer>(); }

void XReflectionLayer::Free(XReflectionLayer*& layer) { DeleteObj(layer); }

// Changing _id only points the layer at another block; values already stored under the old base
// stay where they are.
Int32 XReflectionLayer::GetBaseId() const { return ReflectionLayerBase(_id); }

// The first id NextLayerId gives on a fresh payload is 3 (its counter starts at 2), so an unnamed
// layer with that id shows as "Layer 0".
String XReflectionLayer::GetDisplayName() const {
  if (_name.Content()) return _name;
  return String("Layer") + String(" ") + String::FromInt32(_id - 3);
}

Float XReflectionLayer::GetAmount(const BaseContainer& container) const {
  return container.GetFloat(GetBaseId() + REFLAYER_MASK_AMOUNT, 0.0);
}

Int32 XReflectionLayer::GetBlendMode(const BaseContainer& container) const {
  return container.GetInt32(GetBaseId() + REFLAYER_BLENDMODE, 0);
}

void XReflectionLayer::SetFlags(Int32 mask) {
  _flags |= mask;
  // The test looks at the mask, not at the old flags, so setting a bit that is already set still
  // counts as a change.
  if (mask & REFLAYER_FLAG_ACTIVE) ++_counters[0];
}

void XReflectionLayer::ClearFlags(Int32 mask) {
  _flags &= ~mask;
  if (mask & REFLAYER_FLAG_ACTIVE) ++_counters[0];
}

void XReflectionLayer::ChangeFlags(Int32 mask, Bool set) {
  if (set)
    SetFlags(mask);
  else
    ClearFlags(mask);
}

// An index outside 0 to 6 reads as 0, and BumpChangeCounter ignores it in the same way.
Int32 XReflectionLayer::GetChangeCounter(Int32 index) const {
  return (index >= 0 && index < COUNTER_COUNT) ? _counters[index] : 0;
}

void XReflectionLayer::BumpChangeCounter(Int32 index) {
  if (index >= 0 && index < COUNTER_COUNT) ++_counters[index];
}

Bool XReflectionLayer::Read(HyperFile* hf, Int32 level) {
  // The level is checked before anything is read, so a refused record leaves both the stream
  // position and the layer as they were.
  if (!hf || level < REFLAYER_LIST_LEVEL) return false;
  Int32 id = 0, flags = 0, dropped = 0;
  // The fields must be read in the order Write puts them out. The last integer is the constant 0
  // from Write and is read only to move past it. The name goes straight into the layer, while id
  // and flags wait in locals until the range check has passed.
  if (!hf->ReadString(_name) || !hf->ReadInt32(id) || !hf->ReadInt32(flags) || !hf->ReadInt32(dropped))
    return false;
  // A layer's settings must lie in the reflectance range of the material's container.
  if (id < 0 || id > REFLAYER_MAX_LAYER_ID) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  _id = id;
  _flags = flags;
  return true;
}

Bool XReflectionLayer::Write(HyperFile* hf) const {
  return hf && hf->WriteString(_name) && hf->WriteInt32(_id) && hf->WriteInt32(_flags) && hf->WriteInt32(0);
}

// The second name, owner, change counters and cloth cache are left out, so layers that differ only
// in those compare as equal.
Int32 XReflectionLayer::Compare(const XReflectionLayer& other) const {
  const Bool same = _name == other._name && _id == other._id && _flags == other._flags &&
                    _spare[0] == other._spare[0] && _spare[1] == other._spare[1];
  return same ? 0 : 1;
}

Bool XReflectionLayer::CopyTo(XReflectionLayers* destList, XReflectionLayer* dest, void*,
                              BaseList2D* sourceMaterial, BaseList2D* destMaterial, Bool copyId,
                              Bool copyNames, Bool makeUnique, Bool copySettings) const {
  if (!dest || dest == this) return false;
  if (destList && destList->FindLayer(dest) < 0) return false;
  // The id is copied before the settings because dest->GetBaseId() below depends on it: with
  // copyId both bases are the same, without it the values move from one block to another.
  if (copyId) dest->_id = _id;
  if (copyNames) {
    dest->_name = _name;
    dest->_secondName = _name;
    if (makeUnique && destList) {
      String stem = _name;
      // Strips trailing digits and spaces to find the stem: "Layer 12" becomes "Layer", and a name
      // made only of digits becomes empty.
      while (stem.GetLength() > 0) {
        const UInt16 c = UInt16(stem.ConstCharRefAt(stem.GetLength() - 1));
        if (c != ' ' && (c < '0' || c > '9')) break;
        stem.Delete(stem.GetLength() - 1, 1);
      }
      if (stem.GetLength() > 0) stem += String(" ");
      // The stem includes its space here, so for "Layer 12" the search starts at character 6. dest
      // already carries the copied name, so its own 12 counts as taken; with "Layer 1" also in the
      // list the result is "Layer 2".
      const String unique = stem + String::FromInt32(destList->FindFreeNumber(stem.GetLength()));
      dest->_name = unique;
      dest->_secondName = unique;
    }
  }
  // Flags are assigned directly rather than through SetFlags, so the copy does not raise dest's
  // change counters.
  dest->_flags = _flags;
  dest->_spare[0] = _spare[0];
  dest->_spare[1] = _spare[1];
  // Without both materials only the identity is copied, and the call still returns true.
  if (copySettings && sourceMaterial && destMaterial) {
    Int32 count = 0;
    const Int32* offsets = GetReflectionLayerCopyOffsets(count);
    const Int32 sourceBase = GetBaseId();
    const Int32 destBase = dest->GetBaseId();
    for (Int32 i = 0; i < count; ++i)
      CopyParameter(sourceMaterial, destMaterial, sourceBase + offsets[i], destBase + offsets[i]);
  }
  return true;
}

void XReflectionLayer::CopyParameter(BaseList2D* sourceMaterial, BaseList2D* destMaterial, Int32 sourceId,
                                     Int32 destId) {
  GeData value;
  // A setting missing from the source leaves the destination's value as it is; so does an empty
  // link below.
  if (!sourceMaterial->GetDataInstance()->GetParameterByPath(ParameterPath(sourceId), value)) return;
  if (value.GetType() == GeDataType::BaseLink) {
    BaseList2D* node = value.GetLink();
    if (!node) return;
    // The destination gets its own clone, so the two materials do not share one shader node.
    GeListNode* clone = node->GetClone(0, nullptr);
    if (!clone) return;
    // The cast below is valid only for a BaseList2D, so a clone of another kind is freed here,
    // before anything refers to it.
    if (!clone->IsBaseList()) {
      FreeListNode(clone);
      return;
    }
    BaseList2D* shader = static_cast<BaseList2D*>(clone);
    // The clone is inserted into the material's shaders first and then linked under destId. Links
    // end here and do not reach the track copy.
    destMaterial->InsertShader(shader, nullptr);
    destMaterial->GetDataInstance()->SetLink(destId, shader);
    return;
  }
  destMaterial->GetDataInstance()->SetParameterByPath(ParameterPath(destId), value);
  // Tracks are made on a standard destination material, else on the source.
  BaseList2D* owner = destMaterial->GetType() == NODETYPE_MATERIAL ? destMaterial : sourceMaterial;
  CopyParameterTracks(sourceMaterial, destMaterial, owner, sourceId, destId, value.GetType() == GeDataType::Vector,
                      false, 1.0);
}

void XReflectionLayer::RemoveTrack(const BaseContainer& container, BaseList2D* material, Int32 id) const {
  if (!material) return;
  GeData value;
  if (!container.GetParameterByPath(ParameterPath(id), value)) return;
  // Empty values and links are skipped; tracks are looked up only for settings that hold a plain
  // value.
  if (value.GetType() == GeDataType::Nil || value.GetType() == GeDataType::BaseLink) return;
  // Every track of the setting, a vector's component tracks included, leaves the material and is
  // freed: nothing else owns it once it is out of the track list.
  const ParameterPath path(id);
  while (BaseList2D* track = material->FindCTrack(path)) {
    // The track has to leave the material before the next search, since the loop ends only when
    // FindCTrack finds nothing more.
    track->Remove();
    GeListNode* node = track;
    FreeListNode(node);
  }
}

void XReflectionLayer::RemoveTracks(const BaseContainer& container, BaseList2D* material) const {
  // A material without tracks is left at once, which saves a lookup for each offset.
  if (!material || !material->GetFirstCTrack()) return;
  Int32 count = 0;
  const Int32* offsets = GetReflectionLayerCopyOffsets(count);
  const Int32 base = GetBaseId();
  for (Int32 i = 0; i < count; ++i) RemoveTrack(container, material, base + offsets[i]);
}

void XReflectionLayer::CollectShaders(const BaseContainer& container, BaseDocument* document,
                                      ReflectionShaderArray& array) const {
  Int32 count = 0;
  const Int32* offsets = GetReflectionLayerLinkOffsets(count);
  // The result is ignored on purpose of the walk: an offset with no link yields null and the next
  // one is still visited.
  for (Int32 i = 0; i < count; ++i) CollectShader(container, document, array, offsets[i]);
}

BaseList2D** XReflectionLayer::CollectShader(const BaseContainer& container, BaseDocument*,
                                             ReflectionShaderArray& array, Int32 offset) const {
  BaseList2D* node = container.GetLink(GetBaseId() + offset);
  if (!node || !array.Append(node)) return nullptr;
  // The result is the address of the slot inside the array, not the node itself. Nodes are not
  // checked for duplicates, so one linked at two offsets is appended twice.
  return array.GetItem(array.GetCount() - 1);
}

}  // namespace scenedoc
