/*
 * Keeps a layer's ten switches and its colour in members and exposes them as parameters 1000 to
 * 1010, as a versioned settings chunk and as part of a copy. The switches share one array indexed
 * by id minus 1000, and the colour's id 1009 is kept away from it. Reading, writing and copying
 * let BaseList4D do its share before the layer's own part is handled. Child layers hang in a child
 * list that may be missing, so reading and copying create it when they need it.
 */
#include "c4d_layerobject.h"

#include "c4d_basedocument.h"
#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_nodefactory.h"
#include "c4d_parameterpath.h"

namespace scenedoc {

namespace {

constexpr Int32 kColorIndex = LAYER_ID_COLOR - LAYER_ID_FIRST;
constexpr Int32 kComponentX = 1000;
constexpr Int32 kComponentZ = 1002;

BaseList2D* MakeLayer(Int32) { return LayerObject::Alloc(); }

// Layer lists read from any file need the maker; installing it when this module is linked covers
// every program that makes layers at all.
const Bool g_layerKindInstalled = (InstallLayerNodeKind(), true);

// Id 1009 lies inside the range but names the colour, so it must not reach the array: 1008 gives
// index 8, 1010 gives index 10, 1009 gives none.
Bool IsFlagId(Int32 id) { return id >= LAYER_ID_FIRST && id <= LAYER_ID_LAST && id != LAYER_ID_COLOR; }

// The second level's id of a parameter path; 0 when it has none.
Int32 ComponentOf(const ParameterPath& path) { return path.GetCount() > 1 ? path.GetLevel(1).id : 0; }

// Maps 1000, 1001 and 1002 to x, y and z. The pointer leads into the given vector, so writing
// through it changes that vector; any other id gives null.
Float* ComponentRef(Vector& v, Int32 component) {
  switch (component) {
    case kComponentX: return &v.x;
    case kComponentX + 1: return &v.y;
    case kComponentZ: return &v.z;
    default: return nullptr;
  }
}

}  // namespace

void InstallLayerNodeKind() { SetNodeKindMaker(NODEKIND_LAYER, &MakeLayer); }

LayerObject::LayerObject() : BaseList4D(LAYER_TYPE), _color(1.0, 1.0, 1.0) {
  // Every flag starts on except those of ids 1000 and 1004. Index 9 is set as well, though no id
  // leads to it.
  for (Bool& flag : _flags) flag = true;
  _flags[0] = false;
  _flags[4] = false;
  RootLayer* children = AllocRootLayer();
  // Without memory the layer has no child list; reading children makes one later.
  if (children) SetChildList(children);
  (void)g_layerKindInstalled;
}

LayerObject* LayerObject::Alloc() { return NewObj<LayerObject>(); }

Bool LayerObject::IsInstanceOf(Int32 type) const {
  return type == LAYER_TYPE || type == 110050 || BaseList4D::IsInstanceOf(type);
}

Bool* LayerObject::FlagOf(Int32 id) { return IsFlagId(id) ? &_flags[id - LAYER_ID_FIRST] : nullptr; }

Bool LayerObject::GetFlag(Int32 id) const { return IsFlagId(id) ? _flags[id - LAYER_ID_FIRST] : false; }

// --- File format

Bool LayerObject::Write(HyperFile* hf) const {
  if (!hf || !BaseList4D::Write(hf)) return false;
  const RootList2D* children = GetChildList();
  // A layer without children writes no list chunk.
  if (children && children->GetFirst()) {
    if (!hf->WriteChunkStart(CHUNK_NODELIST, 0) || !children->Write(hf) || !hf->WriteChunkEnd()) return false;
  }
  if (!hf->WriteChunkStart(CHUNK_LAYER_SETTINGS, LAYER_SETTINGS_LEVEL)) return false;
  // The order of these writes is the file format: 1001 to 1008, the colour, then 1000 and 1010. A
  // value put anywhere but at the end would make ReadSettings misread chunks already saved.
  for (Int32 id = 1001; id <= 1008; ++id) {
    if (!hf->WriteBool(GetFlag(id))) return false;
  }
  return hf->WriteVector(_color) && hf->WriteBool(GetFlag(1000)) && hf->WriteBool(GetFlag(1010)) &&
         hf->WriteChunkEnd();
}

Bool LayerObject::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (BaseList4D::Read(hf, id, level)) return true;
  if (!hf) return false;
  if (id == CHUNK_NODELIST) return ReadChildren(hf);
  if (id == CHUNK_LAYER_SETTINGS) return ReadSettings(hf, level);
  return false;
}

Bool LayerObject::ReadChildren(HyperFile* hf) {
  if (!GetChildList()) {
    RootLayer* children = AllocRootLayer();
    if (!children) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    SetChildList(children);
  }
  // A damaged child layer is dropped by the list itself; the layer keeps what could be read.
  GetChildList()->ReadChunk(hf, false);
  return true;
}

Bool LayerObject::ReadSettings(HyperFile* hf, Int32 level) {
  // Each level extends the one before: level 0 holds eight flags and the colour, level 1 adds
  // 1000, level 2 adds 1010. A level 1 chunk therefore leaves 1010 as it was, which is true in a
  // new layer. A failed read ends the parsing but keeps the values already taken.
  if (level >= 0) {
    for (Int32 id = 1001; id <= 1008; ++id) {
      if (!hf->ReadBool(*FlagOf(id))) return hf->SkipToChunkEnd();
    }
    if (!hf->ReadVector(_color)) return hf->SkipToChunkEnd();
  }
  if (level >= 1 && !hf->ReadBool(*FlagOf(1000))) return hf->SkipToChunkEnd();
  if (level >= 2 && !hf->ReadBool(*FlagOf(1010))) return hf->SkipToChunkEnd();
  return hf->SkipToChunkEnd();
}

// --- Parameters

Bool LayerObject::GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const {
  const Int32 id = path.GetCount() > 0 ? path.GetLevel(0).id : 0;
  if (IsFlagId(id)) {
    out = GeData(Int32(GetFlag(id) ? 1 : 0));
    return true;
  }
  if (id != LAYER_ID_COLOR) return BaseList4D::GetParameter(path, out, flags);
  const Int32 component = ComponentOf(path);
  if (component == 0) {
    out = GeData(_color);
  } else {
    // ComponentRef wants a vector it may change while this method is const, so it gets a local
    // copy.
    Vector color = _color;
    if (Float* value = ComponentRef(color, component)) out = GeData(*value);
  }
  return true;
}

Bool LayerObject::SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) {
  const Int32 id = path.GetCount() > 0 ? path.GetLevel(0).id : 0;
  if (Bool* flag = FlagOf(id)) {
    *flag = value.GetBool();
    // Only 1000 is mirrored: turning it on sets document bit 32, turning it off clears it. A layer
    // without a document changes just its own flag.
    if (id == LAYER_ID_FIRST) {
      if (BaseDocument* document = GetDocument())
        document->ChangeNodeBit(DOCUMENT_BIT_LAYER_FLAG0, *flag ? BITMODE_SET : BITMODE_CLEAR);
    }
    return true;
  }
  if (id != LAYER_ID_COLOR) return BaseList4D::SetParameter(path, value, flags);
  // A path of 1009 alone replaces the whole colour; 1009 followed by 1001 replaces only y.
  const Int32 component = ComponentOf(path);
  if (component == 0) {
    _color = value.GetVector();
  } else if (Float* part = ComponentRef(_color, component)) {
    *part = value.GetFloat();
  }
  return true;
}

// --- Copying

Bool LayerObject::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  LayerObject* layer = dynamic_cast<LayerObject*>(dest);
  if (!layer) return false;
  // Copying a layer onto itself has to stop here, because the loop below would append clones to
  // the very list it walks.
  if (layer == this) return true;
  if (!BaseList4D::CopyTo(dest, flags, translation)) return false;
  for (Int32 i = 0; i < LAYER_FLAG_COUNT; ++i) layer->_flags[i] = _flags[i];
  layer->_color = _color;
  if (flags & COPYFLAGS_LIST_CLONE) return true;
  for (GeListNode* child = GetDown(); child; child = child->GetNext()) {
    GeListNode* clone = child->GetClone(flags, translation);
    if (!clone) return false;
    if (!layer->GetChildList()) {
      RootLayer* children = AllocRootLayer();
      if (!children) {
        // The clone is in no list yet, so nothing else would free it.
        FreeListNode(clone);
        return false;
      }
      layer->SetChildList(children);
    }
    layer->GetChildList()->Append(clone);
  }
  return true;
}

GeListNode* LayerObject::GetClone(Int32 flags, LinkTranslation* translation) const {
  LayerObject* clone = Alloc();
  if (!clone) return nullptr;
  // CopyTo already clones the children, so no loop over them is needed here, unlike in
  // RenderData::GetClone.
  if (!CopyNode(clone, flags, translation)) {
    GeListNode* node = clone;
    FreeListNode(node);
    return nullptr;
  }
  return clone;
}

}  // namespace scenedoc
