// The common base of blend layers and the folder kind.
#include "c4d_blendlayer.h"

#include "c4d_debug.h"
#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {


// Implements the fields and parameters common to the blend layers, and the folder, a layer that
// holds a further list of layers. The folder handles its own mode, strength and switch, then hands
// common fields to the base and nested layers to its child list, so copying, comparing, reading,
// writing and deleting run down the tree. Its record holds only its own values and the children,
// not the common fields. The kind number ties it together: the allocator sets it, and the kind
// checks that precede the casts depend on it.
const char* const kTypeNames[] = {
    "Unknown Blend Layer",   "Folder Blend Layer", "Shader Blend Layer",  "B/C/G Blend Layer",
    "HSL Blend Layer",       "Posterize Blend Layer", "Colorize Blend Layer", "Clamp Blend Layer",
    "Clip Blend Layer",      "Distort Blend Layer", "Transform Blend Layer",
};

}  // namespace

const char* GetBlendLayerTypeName(Int32 kind) {
  // The kind is used directly as table index, so a new kind needs its name at the matching place.
  // Kind 7 gives "Clamp Blend Layer"; 0, 11 or a negative kind falls back to entry 0.
  return kind >= BLENDLAYER_FOLDER && kind <= BLENDLAYER_TRANSFORM ? kTypeNames[kind] : kTypeNames[0];
}

// --- BlendLayer

String BlendLayer::GetName() { return _name; }

// The result is no sort order, since any difference gives 1. The owner is left out, so layers in
// different lists can be equal.
Int32 BlendLayer::Compare(const BlendLayer* other) const {
  if (!other) return 1;
  const Bool same = _kind == other->_kind && _name == other->_name && _ready == other->_ready &&
                    _selected == other->_selected && _layerId == other->_layerId &&
                    _imageAlpha == other->_imageAlpha && _active == other->_active;
  return same ? 0 : 1;
}

// Looser than Compare: selection, activity, layer id and image alpha may differ.
Bool BlendLayer::IsSame(const BlendLayer* other, Bool) const {
  return other && other->_kind == _kind && other->_name == _name;
}

Bool BlendLayer::GetParameter(Int32 id, GeData& out) const {
  switch (id) {
    case BLENDLAYER_ACTIVE: out.SetInt32(_active ? 1 : 0); return true;
    case BLENDLAYER_SELECTED: out.SetInt32(_selected ? 1 : 0); return true;
    case BLENDLAYER_IMAGEALPHA: out.SetInt32(_imageAlpha); return true;
    default: return false;
  }
}

// Any nonzero number switches a flag on, so a 5 written here reads back as 1. The image-alpha
// flags are stored as given.
Bool BlendLayer::SetParameter(Int32 id, const GeData& value) {
  switch (id) {
    case BLENDLAYER_ACTIVE: _active = value.GetInt32() != 0; return true;
    case BLENDLAYER_SELECTED: _selected = value.GetInt32() != 0; return true;
    case BLENDLAYER_IMAGEALPHA: _imageAlpha = value.GetInt32(); return true;
    default: return false;
  }
}

// The base has no animatable values; untouched flags tell the caller that nobody answered.
void BlendLayer::GetDataParameter(Int32, const ParameterPath&, GeData&, Int32&) const {}

void BlendLayer::SetDataParameter(Int32, const ParameterPath&, const GeData&, Int32&) {}

void BlendLayer::DeleteShaders(BaseDocument*, Bool) {}

// The owner is not copied, so the destination keeps its own list pointer. The kind is copied too,
// which is why callers check it first.
void BlendLayer::CopyBase(BlendLayer* destination) const {
  if (!destination) return;
  destination->_name = _name;
  destination->_kind = _kind;
  destination->_ready = _ready;
  destination->_selected = _selected;
  destination->_active = _active;
  destination->_layerId = _layerId;
  destination->_imageAlpha = _imageAlpha;
}

// --- BlendFolder

BlendFolder::BlendFolder() : _children(this) {}

BlendFolder::~BlendFolder() { _children.FreeAll(); }

BlendFolder* BlendFolder::Alloc() {
  BlendFolder* folder = NewObj<BlendFolder>();
  if (!folder) return nullptr;
  folder->SetKind(BLENDLAYER_FOLDER);
  folder->SetName(String("Folder"));
  return folder;
}

Bool BlendFolder::CopyTo(BlendLayer* destination, LinkTranslation* translation) const {
  // SameKind also refuses null, so the cast below only sees a folder.
  if (!SameKind(destination)) {
    DebugStop(__LINE__, BLENDLAYER_DEBUG_SOURCE);
    return false;
  }
  BlendFolder* dest = static_cast<BlendFolder*>(destination);
  // Children go first: if their copy fails, the destination's common fields, mode, strength and
  // switch are still as they were.
  if (!_children.CopyTo(&dest->_children, translation)) return false;
  CopyBase(dest);
  dest->_mode = _mode;
  dest->_strength = _strength;
  dest->_switch = _switch;
  return true;
}

Bool BlendFolder::Read(HyperFile* hf, Int32) {
  if (!hf->ReadInt32(_mode) || !hf->ReadReal(_strength) || !hf->ReadBool(_switch)) return false;
  // Folders nest lists inside their records: the depth a file may ask for is bounded.
  if (!hf->EnterNesting()) return false;
  // The result is held back so that LeaveNesting runs after a failed read as well and the depth
  // count stays balanced.
  const Bool ok = _children.Read(hf, true);
  hf->LeaveNesting();
  return ok;
}

Bool BlendFolder::Write(HyperFile* hf) const {
  return hf->WriteInt32(_mode) && hf->WriteReal(_strength) && hf->WriteBool(_switch) &&
         _children.Write(hf, BLENDLAYERS_LEVEL);
}

Int32 BlendFolder::Compare(const BlendLayer* other) const {
  // The base compares the kind, so the cast is reached only when the other layer is a folder too.
  if (BlendLayer::Compare(other) != 0) return 1;
  const BlendFolder* o = static_cast<const BlendFolder*>(other);
  if (_mode != o->_mode || _strength != o->_strength || _switch != o->_switch) return 1;
  return _children.Compare(&o->_children);
}

Bool BlendFolder::IsSame(const BlendLayer* other, Bool flag) const {
  if (!BlendLayer::IsSame(other, flag)) return false;
  return _children.IsSame(&static_cast<const BlendFolder*>(other)->_children, flag);
}

Bool BlendFolder::GetParameter(Int32 id, GeData& out) const {
  switch (id) {
    case BLENDLAYER_MODE: out.SetInt32(_mode); return true;
    case BLENDLAYER_STRENGTH: out.SetFloat(_strength); return true;
    case BLENDFOLDER_SWITCH: out.SetInt32(_switch ? 1 : 0); return true;
    case BLENDFOLDER_FIRST: out.SetVoid(_children.GetLayer(0)); return true;
    default: return BlendLayer::GetParameter(id, out);
  }
}

// Values set by id are stored unlimited: a strength of 1.5 stays 1.5 here, while SetDataParameter
// would store 1.0.
Bool BlendFolder::SetParameter(Int32 id, const GeData& value) {
  switch (id) {
    case BLENDLAYER_MODE: _mode = value.GetInt32(); return true;
    case BLENDLAYER_STRENGTH: _strength = value.GetFloat(); return true;
    case BLENDFOLDER_SWITCH: _switch = value.GetInt32() != 0; return true;
    case BLENDFOLDER_FIRST: return false;
    default: return BlendLayer::SetParameter(id, value);
  }
}

void BlendFolder::GetDataParameter(Int32 index, const ParameterPath&, GeData& out, Int32& flags) const {
  if (index != 0) return;
  out.SetFloat(_strength);
  flags |= BLENDLAYER_DESCFLAGS_DONE;
}

// Strength, index 0, is the folder's only animatable value. For another index neither the value
// nor the flags change.
void BlendFolder::SetDataParameter(Int32 index, const ParameterPath&, const GeData& value, Int32& flags) {
  if (index != 0) return;
  _strength = BlendClamp(value.GetFloat(), 0.0, 1.0);
  flags |= BLENDLAYER_DESCFLAGS_DONE;
}

void BlendFolder::DeleteShaders(BaseDocument* document, Bool undo) { _children.DeleteShaders(document, undo); }

}  // namespace scenedoc
