// Effect layers with plain real settings: brightness/contrast/gamma, HSL, posterize, clamp and
// clip, and the parameter dispatch all effect kinds share.
#include "c4d_blendlayer_effects.h"

#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {

// New effect of the kind with its creation name; null when memory fails.
template <typename T>
T* AllocEffect(Int32 kind, const char* name) {
  T* layer = NewObj<T>();
  if (!layer) return nullptr;
  // The kind has to be set before the layer is used, because CopyTo and Compare rely on it to make
  // their casts valid.
  layer->SetKindAndName(kind, name);
  return layer;
}

}  // namespace

// --- BlendEffect

void BlendEffect::SetKindAndName(Int32 kind, const char* name) {
  SetKind(kind);
  // This is only the starting name. It can be changed later through SetName without affecting the
  // kind.
  SetName(String(name));
}

Bool BlendEffect::IsSame(const BlendLayer* other, Bool flag) const { return BlendLayer::IsSame(other, flag); }

Bool BlendEffect::GetParameter(Int32 id, GeData& out) const {
  // Ids below 2000 belong to the common fields, so 1002 goes to the base and 2000 to the kind's
  // GetOwn. An effect that gave an own parameter a lower id would never be asked for it.
  return id < BLENDLAYER_FIRST_OWN ? BlendLayer::GetParameter(id, out) : GetOwn(id, out);
}

Bool BlendEffect::SetParameter(Int32 id, const GeData& value) {
  // Splits at the same id as GetParameter, so a parameter is written and read in the same place.
  return id < BLENDLAYER_FIRST_OWN ? BlendLayer::SetParameter(id, value) : SetOwn(id, value);
}

void BlendEffect::GetDataParameter(Int32 index, const ParameterPath& subPath, GeData& out, Int32& flags) const {
  // The bit is added only when the kind delivered a value. Other bits in the flags word are kept,
  // and an index the kind refuses leaves the word unchanged.
  if (GetValue(index, subPath, out)) flags |= BLENDLAYER_DESCFLAGS_DONE;
}

void BlendEffect::SetDataParameter(Int32 index, const ParameterPath& subPath, const GeData& value, Int32& flags) {
  // The kind's SetValue applies its limits first; the bit then reports that the index was taken,
  // not that the value was stored unchanged.
  if (SetValue(index, subPath, value)) flags |= BLENDLAYER_DESCFLAGS_DONE;
}

// --- Brightness, contrast, gamma

BlendEffectBC* BlendEffectBC::Alloc() { return AllocEffect<BlendEffectBC>(BLENDLAYER_BC, "B/C/G"); }

Bool BlendEffectBC::CopyTo(BlendLayer* destination, LinkTranslation*) const {
  // Null or another kind is refused before the cast, with the destination unchanged.
  if (!SameKind(destination)) return false;
  BlendEffectBC* d = static_cast<BlendEffectBC*>(destination);
  CopyBase(d);
  d->brightness = brightness, d->contrast = contrast, d->gamma = gamma;
  return true;
}

Bool BlendEffectBC::Read(HyperFile* hf, Int32) {
  // Reading stops at the first failure, so values before it are already replaced and those after
  // it keep their old contents. The order has to match Write.
  return hf->ReadReal(brightness) && hf->ReadReal(contrast) && hf->ReadReal(gamma);
}

Bool BlendEffectBC::Write(HyperFile* hf) const {
  return hf->WriteReal(brightness) && hf->WriteReal(contrast) && hf->WriteReal(gamma);
}

Int32 BlendEffectBC::Compare(const BlendLayer* other) const {
  // Once the base finds the layers equal they have the same kind, which makes the cast below
  // valid.
  if (BlendLayer::Compare(other) != 0) return 1;
  const BlendEffectBC* o = static_cast<const BlendEffectBC*>(other);
  return brightness == o->brightness && contrast == o->contrast && gamma == o->gamma ? 0 : 1;
}

Bool BlendEffectBC::GetOwn(Int32 id, GeData& out) const {
  switch (id) {
    case BLENDBC_BRIGHTNESS: out.SetFloat(brightness); return true;
    case BLENDBC_CONTRAST: out.SetFloat(contrast); return true;
    case BLENDBC_GAMMA: out.SetFloat(gamma); return true;
    default: return false;
  }
}

// Numbers set by id are not limited; a gamma of 0 is kept here, but becomes 0.1 through SetValue.
Bool BlendEffectBC::SetOwn(Int32 id, const GeData& v) {
  switch (id) {
    case BLENDBC_BRIGHTNESS: brightness = v.GetFloat(); return true;
    case BLENDBC_CONTRAST: contrast = v.GetFloat(); return true;
    case BLENDBC_GAMMA: gamma = v.GetFloat(); return true;
    default: return false;
  }
}

Bool BlendEffectBC::GetValue(Int32 index, const ParameterPath&, GeData& out) const {
  if (index < 0 || index > 2) return false;
  // Counts up from the brightness id, so the three ids must stay consecutive and in this order:
  // index 2 is gamma.
  return GetOwn(BLENDBC_BRIGHTNESS + index, out);
}

Bool BlendEffectBC::SetValue(Int32 index, const ParameterPath&, const GeData& v) {
  switch (index) {
    case 0: brightness = BlendClamp(v.GetFloat(), -1.0, 1.0); return true;
    case 1: contrast = BlendClamp(v.GetFloat(), -1.0, 1.0); return true;
    // The lower limit keeps an animated gamma above zero: 0 becomes 0.1 and 12 becomes 10.
    case 2: gamma = BlendClamp(v.GetFloat(), 0.1, 10.0); return true;
    default: return false;
  }
}

// --- Hue, saturation, lightness

BlendEffectHSL* BlendEffectHSL::Alloc() { return AllocEffect<BlendEffectHSL>(BLENDLAYER_HSL, "HLS"); }

Bool BlendEffectHSL::CopyTo(BlendLayer* destination, LinkTranslation*) const {
  if (!SameKind(destination)) return false;
  BlendEffectHSL* d = static_cast<BlendEffectHSL*>(destination);
  CopyBase(d);
  d->hue = hue, d->saturation = saturation, d->lightness = lightness, d->colorize = colorize;
  return true;
}

Bool BlendEffectHSL::Read(HyperFile* hf, Int32) {
  // The colorize switch comes last in the record, after the three reals, and Write keeps the same
  // order.
  return hf->ReadReal(hue) && hf->ReadReal(saturation) && hf->ReadReal(lightness) && hf->ReadBool(colorize);
}

Bool BlendEffectHSL::Write(HyperFile* hf) const {
  return hf->WriteReal(hue) && hf->WriteReal(saturation) && hf->WriteReal(lightness) && hf->WriteBool(colorize);
}

Int32 BlendEffectHSL::Compare(const BlendLayer* other) const {
  if (BlendLayer::Compare(other) != 0) return 1;
  const BlendEffectHSL* o = static_cast<const BlendEffectHSL*>(other);
  // Colorize counts as well, since it decides which ranges SetValue applies to hue and saturation.
  return hue == o->hue && saturation == o->saturation && lightness == o->lightness && colorize == o->colorize ? 0
                                                                                                              : 1;
}

Bool BlendEffectHSL::GetOwn(Int32 id, GeData& out) const {
  switch (id) {
    case BLENDHSL_HUE: out.SetFloat(hue); return true;
    case BLENDHSL_SATURATION: out.SetFloat(saturation); return true;
    case BLENDHSL_LIGHTNESS: out.SetFloat(lightness); return true;
    case BLENDHSL_COLORIZE: out.SetInt32(colorize ? 1 : 0); return true;
    default: return false;
  }
}

Bool BlendEffectHSL::SetOwn(Int32 id, const GeData& v) {
  switch (id) {
    case BLENDHSL_HUE: hue = v.GetFloat(); return true;
    case BLENDHSL_SATURATION: saturation = v.GetFloat(); return true;
    case BLENDHSL_LIGHTNESS: lightness = v.GetFloat(); return true;
    case BLENDHSL_COLORIZE: colorize = v.GetInt32() != 0; return true;
    default: return false;
  }
}

Bool BlendEffectHSL::GetValue(Int32 index, const ParameterPath&, GeData& out) const {
  if (index < 0 || index > 3) return false;
  // Needs the four ids to be consecutive. Index 3 is the colorize switch, which GetOwn returns as
  // an Int32 of 0 or 1 while the others are Floats.
  return GetOwn(BLENDHSL_HUE + index, out);
}

Bool BlendEffectHSL::SetValue(Int32 index, const ParameterPath&, const GeData& v) {
  switch (index) {
    // The hue range depends on the switch at the time of the call. With colorize on, -90 becomes 0
    // and 270 stays; with it off, -90 stays and 270 becomes 180.
    case 0: hue = colorize ? BlendClamp(v.GetFloat(), 0.0, 360.0) : BlendClamp(v.GetFloat(), -180.0, 180.0); return true;
    case 1:
      // Saturation follows the same switch: -0.5 becomes 0 with colorize on and stays -0.5 with it
      // off.
      saturation = colorize ? BlendClamp(v.GetFloat(), 0.0, 1.0) : BlendClamp(v.GetFloat(), -1.0, 1.0);
      return true;
    case 2: lightness = BlendClamp(v.GetFloat(), -1.0, 1.0); return true;
    // Stored hue and saturation are not limited again when the switch changes, so a hue of 300 set
    // with colorize on remains 300 after it is turned off. To set several values, set the switch
    // first.
    case 3: colorize = v.GetBool(); return true;
    default: return false;
  }
}

// --- Posterize

BlendEffectPosterize* BlendEffectPosterize::Alloc() {
  return AllocEffect<BlendEffectPosterize>(BLENDLAYER_POSTERIZE, "Posterize");
}

Bool BlendEffectPosterize::CopyTo(BlendLayer* destination, LinkTranslation*) const {
  if (!SameKind(destination)) return false;
  BlendEffectPosterize* d = static_cast<BlendEffectPosterize*>(destination);
  CopyBase(d);
  d->levels = levels, d->value = value;
  return true;
}

// The real value stands before the level count in the record, and Write follows the same order.
Bool BlendEffectPosterize::Read(HyperFile* hf, Int32) { return hf->ReadReal(value) && hf->ReadInt32(levels); }

Bool BlendEffectPosterize::Write(HyperFile* hf) const { return hf->WriteReal(value) && hf->WriteInt32(levels); }

Int32 BlendEffectPosterize::Compare(const BlendLayer* other) const {
  if (BlendLayer::Compare(other) != 0) return 1;
  const BlendEffectPosterize* o = static_cast<const BlendEffectPosterize*>(other);
  return levels == o->levels && value == o->value ? 0 : 1;
}

Bool BlendEffectPosterize::GetOwn(Int32 id, GeData& out) const {
  switch (id) {
    case BLENDPOSTERIZE_LEVELS: out.SetInt32(levels); return true;
    case BLENDPOSTERIZE_VALUE: out.SetFloat(value); return true;
    default: return false;
  }
}

// Levels set by id are stored as given; the range of 1 to 255 is applied only in SetValue.
Bool BlendEffectPosterize::SetOwn(Int32 id, const GeData& v) {
  switch (id) {
    case BLENDPOSTERIZE_LEVELS: levels = v.GetInt32(); return true;
    case BLENDPOSTERIZE_VALUE: value = v.GetFloat(); return true;
    default: return false;
  }
}

Bool BlendEffectPosterize::GetValue(Int32 index, const ParameterPath&, GeData& out) const {
  // Index 0 is the Float value and index 1 the Int32 level count, the same numbering as in
  // SetValue.
  switch (index) {
    case 0: out.SetFloat(value); return true;
    case 1: out.SetInt32(levels); return true;
    default: return false;
  }
}

Bool BlendEffectPosterize::SetValue(Int32 index, const ParameterPath&, const GeData& v) {
  switch (index) {
    case 0: value = BlendClamp(v.GetFloat(), 0.0, 1.0); return true;
    case 1: {
      const Int32 n = v.GetInt32();
      // At least one level always remains: 0 and -4 become 1, and 300 becomes 255.
      levels = n <= 0 ? 1 : (n > 255 ? 255 : n);
      return true;
    }
    default: return false;
  }
}

// --- Clamp and clip

BlendEffectClamp* BlendEffectClamp::Alloc() { return AllocEffect<BlendEffectClamp>(BLENDLAYER_CLAMP, "Clamp"); }

// Clip differs from clamp in kind and name, and the kind is what tells the two apart in copies and
// comparisons.
BlendEffectClip* BlendEffectClip::Alloc() { return AllocEffect<BlendEffectClip>(BLENDLAYER_CLIP, "Clip"); }

Bool BlendEffectRange::CopyTo(BlendLayer* destination, LinkTranslation*) const {
  // The test is on the kind number, so a clamp layer is not copied into a clip layer although both
  // hold a low and a high limit.
  if (!SameKind(destination)) return false;
  BlendEffectRange* d = static_cast<BlendEffectRange*>(destination);
  CopyBase(d);
  d->low = low, d->high = high;
  return true;
}

Bool BlendEffectRange::Read(HyperFile* hf, Int32) { return hf->ReadReal(low) && hf->ReadReal(high); }

Bool BlendEffectRange::Write(HyperFile* hf) const { return hf->WriteReal(low) && hf->WriteReal(high); }

Int32 BlendEffectRange::Compare(const BlendLayer* other) const {
  // The kind is part of the base comparison, so a clamp and a clip layer with equal limits are
  // still different.
  if (BlendLayer::Compare(other) != 0) return 1;
  const BlendEffectRange* o = static_cast<const BlendEffectRange*>(other);
  return low == o->low && high == o->high ? 0 : 1;
}

Bool BlendEffectRange::GetOwn(Int32 id, GeData& out) const {
  switch (id) {
    case BLENDRANGE_LOW: out.SetFloat(low); return true;
    case BLENDRANGE_HIGH: out.SetFloat(high); return true;
    default: return false;
  }
}

Bool BlendEffectRange::SetOwn(Int32 id, const GeData& v) {
  switch (id) {
    case BLENDRANGE_LOW: low = v.GetFloat(); return true;
    case BLENDRANGE_HIGH: high = v.GetFloat(); return true;
    default: return false;
  }
}

Bool BlendEffectRange::GetValue(Int32 index, const ParameterPath&, GeData& out) const {
  if (index < 0 || index > 1) return false;
  // Relies on the high id directly following the low id: index 1 gives LOW + 1.
  return GetOwn(BLENDRANGE_LOW + index, out);
}

// Each limit is bounded on its own to 0 to 1000, so -2 becomes 0 and 1200 becomes 1000. The two
// are not compared with each other, and SetOwn applies no bounds.
Bool BlendEffectRange::SetValue(Int32 index, const ParameterPath&, const GeData& v) {
  switch (index) {
    case 0: low = BlendClamp(v.GetFloat(), 0.0, 1000.0); return true;
    case 1: high = BlendClamp(v.GetFloat(), 0.0, 1000.0); return true;
    default: return false;
  }
}

}  // namespace scenedoc
