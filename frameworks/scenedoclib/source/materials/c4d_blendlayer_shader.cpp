// The shader layer: a blend layer that shows a shader node through its own link.
#include "c4d_baselist2d.h"
#include "c4d_baseshader.h"
#include "c4d_blendlayer.h"
#include "c4d_debug.h"
#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "c4d_link.h"
#include "c4d_memory.h"

namespace scenedoc {

// Keeps a mode, a strength and an extra value beside an owned link, and looks through that link
// whenever the node behind it matters. Alloc makes the link together with the layer, CopyTo, Read
// and Write carry it along, and Compare goes on to the settings of the linked shaders. The stored
// name acts as a cache: GetName refreshes it from the node, while IsSame is const and takes it as
// it stands.
const char* const kBlendShaderEmptyName = "BlendShader";

namespace {


const BaseList2D* AsNamedNode(const GeListNode* node) {
  return node && node->IsBaseList() ? static_cast<const BaseList2D*>(node) : nullptr;
}

const BaseShader* AsShader(const GeListNode* node) {
  if (!node || !node->IsInstanceOf(SHADER_BASE_TYPE)) return nullptr;
  return dynamic_cast<const BaseShader*>(node);
}

// Both empty, or both pointing at shaders with equal settings.
Bool SameLinkedShader(const BaseLink* a, const BaseLink* b) {
  const GeListNode* na = a ? a->GetLink() : nullptr;
  const GeListNode* nb = b ? b->GetLink() : nullptr;
  if (!na && !nb) return true;
  if (!na || !nb) return false;
  const BaseShader* sa = AsShader(na);
  const BaseShader* sb = AsShader(nb);
  // A node that is not a shader makes the pair unequal, even when both links lead to that same
  // node.
  return sa && sb && BaseShader::Compare(sa, sb);
}

}  // namespace

BlendShader* BlendShader::Alloc() {
  BlendShader* layer = NewObj<BlendShader>();
  if (!layer) return nullptr;
  layer->_link = BaseLink::Alloc();
  // A layer is handed out only with its link in place, so a failed link takes the new layer down
  // with it.
  if (!layer->_link) {
    DeleteObj(layer);
    return nullptr;
  }
  layer->SetKind(BLENDLAYER_SHADER);
  return layer;
}

BlendShader::~BlendShader() { BaseLink::Free(_link); }

// Asking for the name also stores it, which is why this is not const. An empty link stores the
// fallback name; a node that is no BaseList2D leaves the last stored name standing.
String BlendShader::GetName() {
  const GeListNode* node = _link ? _link->GetLink() : nullptr;
  if (!node)
    SetName(String(kBlendShaderEmptyName));
  else if (const BaseList2D* named = AsNamedNode(node))
    SetName(named->GetName());
  return GetStoredName();
}

Bool BlendShader::CopyTo(BlendLayer* destination, LinkTranslation* translation) const {
  if (!SameKind(destination)) {
    DebugStop(__LINE__, BLENDLAYER_DEBUG_SOURCE);
    return false;
  }
  BlendShader* dest = static_cast<BlendShader*>(destination);
  CopyBase(dest);
  dest->_mode = _mode;
  dest->_strength = _strength;
  if (_link && dest->_link) _link->CopyTo(dest->_link, translation);
  dest->_extra = _extra;
  return true;
}

Bool BlendShader::Read(HyperFile* hf, Int32) {
  // The order must match Write. The chain stops at the first failure, and fields read before it
  // keep their new values.
  return hf->ReadInt32(_mode) && hf->ReadReal(_strength) && _link && _link->Read(hf);
}

Bool BlendShader::Write(HyperFile* hf) const {
  return hf->WriteInt32(_mode) && hf->WriteReal(_strength) && _link && _link->Write(hf);
}

Int32 BlendShader::Compare(const BlendLayer* other) const {
  if (BlendLayer::Compare(other) != 0) return 1;
  // The cast relies on the base comparison above having returned 0.
  const BlendShader* o = static_cast<const BlendShader*>(other);
  if (_mode != o->_mode || _strength != o->_strength) return 1;
  if (!SameLinkedShader(_link, o->_link)) return 1;
  return _extra == o->_extra ? 0 : 1;
}

Bool BlendShader::IsSame(const BlendLayer* other, Bool) const {
  if (!SameKind(other) || other->GetStoredName() != GetStoredName()) return false;
  const BlendShader* o = static_cast<const BlendShader*>(other);
  // The stored names are equal by now, so one name serves to test both links. With "Noise" stored
  // on both sides, a node since renamed "Wood" on either side gives false; an empty link passes.
  for (const BaseLink* link : {o->_link, _link}) {
    const BaseList2D* named = AsNamedNode(link ? link->GetLink() : nullptr);
    if (named && named->GetName() != GetStoredName()) return false;
  }
  return true;
}

Bool BlendShader::GetParameter(Int32 id, GeData& out) const {
  switch (id) {
    case BLENDLAYER_MODE: out.SetInt32(_mode); return true;
    case BLENDLAYER_STRENGTH: out.SetFloat(_strength); return true;
    case BLENDSHADER_LINK: out.SetVoid(_link); return true;
    default: return BlendLayer::GetParameter(id, out);
  }
}

Bool BlendShader::SetParameter(Int32 id, const GeData& value) {
  switch (id) {
    case BLENDLAYER_MODE: _mode = value.GetInt32(); return true;
    case BLENDLAYER_STRENGTH: _strength = value.GetFloat(); return true;
    // The layer owns its link, so the pointer GetParameter gives out cannot be replaced through
    // this id.
    case BLENDSHADER_LINK: return false;
    default: return BlendLayer::SetParameter(id, value);
  }
}

void BlendShader::GetDataParameter(Int32 index, const ParameterPath&, GeData& out, Int32& flags) const {
  // Strength is the only animatable value, at index 0. For other indexes the done flag is not set
  // here and the output stays untouched.
  if (index != 0) return;
  out.SetFloat(_strength);
  flags |= BLENDLAYER_DESCFLAGS_DONE;
}

void BlendShader::SetDataParameter(Int32 index, const ParameterPath&, const GeData& value, Int32& flags) {
  if (index != 0) return;
  // Keeps animated strength within 0 to 1: 1.4 is stored as 1.0.
  _strength = BlendClamp(value.GetFloat(), 0.0, 1.0);
  flags |= BLENDLAYER_DESCFLAGS_DONE;
}

void BlendShader::DeleteShaders(BaseDocument*, Bool) {
  GeListNode* node = _link ? _link->GetLink() : nullptr;
  if (!node) return;
  if (node->IsBaseList())
    static_cast<BaseList2D*>(node)->Remove();
  else
    node->Remove();
  // The node has to be out of its list before it is freed, or the list would still refer to
  // released memory.
  FreeListNode(node);
}

}  // namespace scenedoc
