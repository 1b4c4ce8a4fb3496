// The distort layer.
#include "c4d_blendlayer_effects.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {

// Keeps the settings of the distort layer and carries them between the object, its file record,
// parameter ids and animatable indexes. Alloc stamps the kind, which CopyTo and Compare check
// before they cast. The shared effect base sends ids from 2000 up to GetOwn and SetOwn, and
// indexes to GetValue and SetValue. Only the four reals have an index; the other settings are
// reached by id.
BlendEffectDistorter* BlendEffectDistorter::Alloc() {
  BlendEffectDistorter* layer = NewObj<BlendEffectDistorter>();
  if (!layer) return nullptr;
  layer->SetKindAndName(BLENDLAYER_DISTORT, "Distort");
  return layer;
}

Bool BlendEffectDistorter::CopyTo(BlendLayer* destination, LinkTranslation*) const {
  // Fails for null as well as for another kind, before anything in the destination changes.
  if (!SameKind(destination)) return false;
  BlendEffectDistorter* d = static_cast<BlendEffectDistorter*>(destination);
  CopyBase(d);
  d->setting = setting, d->real1 = real1, d->real2 = real2, d->real3 = real3, d->real4 = real4;
  d->switch1 = switch1, d->setting2 = setting2;
  return true;
}

// The record keeps the older fields first.
Bool BlendEffectDistorter::Read(HyperFile* hf, Int32) {
  return hf->ReadInt32(setting) && hf->ReadReal(real1) && hf->ReadInt32(setting2) && hf->ReadBool(switch1) &&
         hf->ReadReal(real2) && hf->ReadReal(real3) && hf->ReadReal(real4);
}

Bool BlendEffectDistorter::Write(HyperFile* hf) const {
  // Must keep exactly the order of Read, where the second setting and the switch stand between the
  // first and second real.
  return hf->WriteInt32(setting) && hf->WriteReal(real1) && hf->WriteInt32(setting2) && hf->WriteBool(switch1) &&
         hf->WriteReal(real2) && hf->WriteReal(real3) && hf->WriteReal(real4);
}

Int32 BlendEffectDistorter::Compare(const BlendLayer* other) const {
  if (BlendLayer::Compare(other) != 0) return 1;
  const BlendEffectDistorter* o = static_cast<const BlendEffectDistorter*>(other);
  // Reals are compared exactly, without tolerance, so the smallest difference counts and a NaN
  // makes a layer differ even from itself.
  const Bool same = setting == o->setting && real1 == o->real1 && real2 == o->real2 && real3 == o->real3 &&
                    real4 == o->real4 && switch1 == o->switch1 && setting2 == o->setting2;
  return same ? 0 : 1;
}

Bool BlendEffectDistorter::GetOwn(Int32 id, GeData& out) const {
  switch (id) {
    case BLENDDISTORT_SETTING: out.SetInt32(setting); return true;
    case BLENDDISTORT_REAL1: out.SetFloat(real1); return true;
    case BLENDDISTORT_REAL2: out.SetFloat(real2); return true;
    case BLENDDISTORT_REAL3: out.SetFloat(real3); return true;
    case BLENDDISTORT_REAL4: out.SetFloat(real4); return true;
    case BLENDDISTORT_SWITCH: out.SetInt32(switch1 ? 1 : 0); return true;
    case BLENDDISTORT_SETTING2: out.SetInt32(setting2); return true;
    default: return false;
  }
}

// Values are stored as given; limits apply only in SetValue.
Bool BlendEffectDistorter::SetOwn(Int32 id, const GeData& v) {
  switch (id) {
    case BLENDDISTORT_SETTING: setting = v.GetInt32(); return true;
    case BLENDDISTORT_REAL1: real1 = v.GetFloat(); return true;
    case BLENDDISTORT_REAL2: real2 = v.GetFloat(); return true;
    case BLENDDISTORT_REAL3: real3 = v.GetFloat(); return true;
    case BLENDDISTORT_REAL4: real4 = v.GetFloat(); return true;
    case BLENDDISTORT_SWITCH: switch1 = v.GetInt32() != 0; return true;
    case BLENDDISTORT_SETTING2: setting2 = v.GetInt32(); return true;
    default: return false;
  }
}

Bool BlendEffectDistorter::GetValue(Int32 index, const ParameterPath&, GeData& out) const {
  if (index < 0 || index > 3) return false;
  // Needs the four real ids to be consecutive: index 2 gives REAL1 + 2, the id of the third real.
  // The range check above keeps other ids out of reach.
  return GetOwn(BLENDDISTORT_REAL1 + index, out);
}

// Only the first two values are limited: 1.5 at index 0 becomes 1.0 and 25 at index 1 becomes 20.
// Indexes 2 and 3 take any number.
Bool BlendEffectDistorter::SetValue(Int32 index, const ParameterPath&, const GeData& v) {
  switch (index) {
    case 0: real1 = BlendClamp(v.GetFloat(), -1.0, 1.0); return true;
    case 1: real2 = BlendClamp(v.GetFloat(), 0.0, 20.0); return true;
    case 2: real3 = v.GetFloat(); return true;
    case 3: real4 = v.GetFloat(); return true;
    default: return false;
  }
}

}  // namespace scenedoc
