// The transform layer. Its two vectors joined the record at list level 3; older records leave
// them at their creation values.
#include "c4d_blendlayer_effects.h"
#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_parameterpath.h"

namespace scenedoc {

namespace {

// Holds a real, two switches and two vectors, reachable by two routes: GetOwn and SetOwn take
// parameter ids, GetValue and SetValue take value indexes with a sub-path that can narrow a vector
// to one component. The vector helpers below serve the second route only. Read and Write share one
// field order, with the vectors last so that a shorter record can simply end before them.
constexpr Int32 kVectorLevel = 3;

// The component a sub-path selects (x, y, z by ids 1000 to 1002 of real type); null for none.
Float* SelectComponent(Vector& v, const ParameterPath& subPath) {
  // Callers handle depth 0 first, so a first level exists here. Id 1001 with type Float gives the
  // address of y; the same id with another type gives null.
  const ParameterLevel& level = subPath.GetLevel(0);
  if (level.dataType != GeDataType::Float) return nullptr;
  switch (level.id) {
    case 1000: return &v.x;
    case 1001: return &v.y;
    case 1002: return &v.z;
    default: return nullptr;
  }
}

void GetVectorValue(const Vector& v, const ParameterPath& subPath, GeData& out) {
  if (subPath.GetDepth() == 0) {
    out.SetVector(v);
    return;
  }
  // SelectComponent hands out a writable pointer, so reading goes through a copy. When no
  // component is selected, the output is left as it was.
  Vector copy = v;
  if (const Float* c = SelectComponent(copy, subPath)) out.SetFloat(*c);
}

void SetVectorValue(Vector& v, const ParameterPath& subPath, const GeData& value) {
  if (subPath.GetDepth() == 0) {
    v = value.GetVector();
    return;
  }
  // Writes straight into the layer's vector and leaves the other components alone: {1, 1, 1} with
  // id 1002 and value 0.5 becomes {1, 1, 0.5}. A path that selects nothing changes nothing.
  if (Float* c = SelectComponent(v, subPath)) *c = value.GetFloat();
}

}  // namespace

BlendEffectTransform* BlendEffectTransform::Alloc() {
  BlendEffectTransform* layer = NewObj<BlendEffectTransform>();
  if (!layer) return nullptr;
  layer->SetKindAndName(BLENDLAYER_TRANSFORM, "Transform");
  return layer;
}

Bool BlendEffectTransform::CopyTo(BlendLayer* destination, LinkTranslation*) const {
  // The kind must match before the cast below; otherwise the destination is left unchanged.
  if (!SameKind(destination)) return false;
  BlendEffectTransform* d = static_cast<BlendEffectTransform*>(destination);
  CopyBase(d);
  d->value = value, d->switch1 = switch1, d->switch2 = switch2, d->vector1 = vector1, d->vector2 = vector2;
  return true;
}

Bool BlendEffectTransform::Read(HyperFile* hf, Int32 level) {
  if (!hf->ReadReal(value) || !hf->ReadBool(switch1) || !hf->ReadBool(switch2)) return false;
  // At level 2 the first test is already true, so reading ends after the switches. Going on would
  // consume data that follows this record. From level 3 both vectors must be read for success.
  return level < kVectorLevel || (hf->ReadVector(vector1) && hf->ReadVector(vector2));
}

Bool BlendEffectTransform::Write(HyperFile* hf) const {
  // No level is passed in, so the vectors are always written. The enclosing list must therefore be
  // marked level 3 or higher, or Read would stop short of them.
  return hf->WriteReal(value) && hf->WriteBool(switch1) && hf->WriteBool(switch2) && hf->WriteVector(vector1) &&
         hf->WriteVector(vector2);
}

Int32 BlendEffectTransform::Compare(const BlendLayer* other) const {
  if (BlendLayer::Compare(other) != 0) return 1;
  const BlendEffectTransform* o = static_cast<const BlendEffectTransform*>(other);
  // Values are compared exactly, without tolerance, so the smallest difference in a real or a
  // vector counts.
  const Bool same = value == o->value && switch1 == o->switch1 && switch2 == o->switch2 && vector1 == o->vector1 &&
                    vector2 == o->vector2;
  return same ? 0 : 1;
}

Bool BlendEffectTransform::GetOwn(Int32 id, GeData& out) const {
  switch (id) {
    case BLENDTRANSFORM_VALUE: out.SetFloat(value); return true;
    case BLENDTRANSFORM_SWITCH1: out.SetInt32(switch1 ? 1 : 0); return true;
    case BLENDTRANSFORM_SWITCH2: out.SetInt32(switch2 ? 1 : 0); return true;
    case BLENDTRANSFORM_VECTOR1: out.SetVector(vector1); return true;
    case BLENDTRANSFORM_VECTOR2: out.SetVector(vector2); return true;
    default: return false;
  }
}

Bool BlendEffectTransform::SetOwn(Int32 id, const GeData& v) {
  switch (id) {
    case BLENDTRANSFORM_VALUE: value = v.GetFloat(); return true;
    // Any nonzero integer switches on: 5 is stored as true and GetOwn reports it as 1.
    case BLENDTRANSFORM_SWITCH1: switch1 = v.GetInt32() != 0; return true;
    case BLENDTRANSFORM_SWITCH2: switch2 = v.GetInt32() != 0; return true;
    case BLENDTRANSFORM_VECTOR1: vector1 = v.GetVector(); return true;
    case BLENDTRANSFORM_VECTOR2: vector2 = v.GetVector(); return true;
    default: return false;
  }
}

Bool BlendEffectTransform::GetValue(Int32 index, const ParameterPath& subPath, GeData& out) const {
  switch (index) {
    case 0: out.SetFloat(value); return true;
    case 1: out.SetInt32(switch1 ? 1 : 0); return true;
    case 2: out.SetInt32(switch2 ? 1 : 0); return true;
    // True means the index belongs to this kind, not that a value was delivered: a sub-path
    // without a matching component still returns true. SetValue follows the same rule.
    case 3: GetVectorValue(vector1, subPath, out); return true;
    case 4: GetVectorValue(vector2, subPath, out); return true;
    default: return false;
  }
}

Bool BlendEffectTransform::SetValue(Int32 index, const ParameterPath& subPath, const GeData& v) {
  switch (index) {
    case 0: value = v.GetFloat(); return true;
    case 1: switch1 = v.GetBool(); return true;
    case 2: switch2 = v.GetBool(); return true;
    case 3: SetVectorValue(vector1, subPath, v); return true;
    case 4: SetVectorValue(vector2, subPath, v); return true;
    default: return false;
  }
}

}  // namespace scenedoc
