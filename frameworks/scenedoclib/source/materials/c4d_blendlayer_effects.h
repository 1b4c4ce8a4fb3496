// The effect kinds of blend layers: layers that change the colour of what lies below them.
// Each takes its settings through parameter ids from 2000 on and its animatable values through
// value indexes from 0 on (clamped where the kind has a range).
#pragma once

#include "c4d_blendlayer.h"
#include "c4d_gedata.h"
#include "c4d_vector.h"
#include "scenedoc_types.h"

namespace scenedoc {

// Parameter ids of the effect kinds.
enum : Int32 {
  BLENDBC_BRIGHTNESS = 2000,
  BLENDBC_CONTRAST = 2001,
  BLENDBC_GAMMA = 2002,

  BLENDHSL_HUE = 2000,
  BLENDHSL_SATURATION = 2001,
  BLENDHSL_LIGHTNESS = 2002,
  BLENDHSL_COLORIZE = 2003,

  BLENDPOSTERIZE_LEVELS = 2000,
  BLENDPOSTERIZE_VALUE = 2001,

  BLENDCOLORIZE_SELECTOR = 2000,
  BLENDCOLORIZE_GRADIENT = 2001,
  BLENDCOLORIZE_SWITCH1 = 2002,
  BLENDCOLORIZE_SWITCH2 = 2003,

  BLENDRANGE_LOW = 2000,  // clamp and clip
  BLENDRANGE_HIGH = 2001,

  BLENDDISTORT_SETTING = 2000,
  BLENDDISTORT_REAL1 = 2001,
  BLENDDISTORT_REAL2 = 2002,
  BLENDDISTORT_REAL3 = 2003,
  BLENDDISTORT_REAL4 = 2004,
  BLENDDISTORT_SWITCH = 2005,
  BLENDDISTORT_SETTING2 = 2006,

  BLENDTRANSFORM_VALUE = 2000,
  BLENDTRANSFORM_SWITCH1 = 2001,
  BLENDTRANSFORM_SWITCH2 = 2002,
  BLENDTRANSFORM_VECTOR1 = 2003,
  BLENDTRANSFORM_VECTOR2 = 2004,
};

// Container id under which a colorize record stores its gradient.
constexpr Int32 BLENDCOLORIZE_RECORD_GRADIENT = 1;

// The common shape of the effect kinds: the name given at creation, the base rule for IsSame,
// nothing to delete.
class BlendEffect : public BlendLayer {
 public:
  // For the kind allocators only: the kind and its creation name.
  void SetKindAndName(Int32 kind, const char* name);
  Bool IsSame(const BlendLayer* other, Bool flag) const override;
  Bool GetParameter(Int32 id, GeData& out) const override;
  Bool SetParameter(Int32 id, const GeData& value) override;
  void GetDataParameter(Int32 index, const ParameterPath& subPath, GeData& out, Int32& flags) const override;
  void SetDataParameter(Int32 index, const ParameterPath& subPath, const GeData& value, Int32& flags) override;

 protected:
  // The kind's own parameters and values (ids from 2000, indexes from 0).
  virtual Bool GetOwn(Int32 id, GeData& out) const = 0;
  virtual Bool SetOwn(Int32 id, const GeData& value) = 0;
  // True when the index is the kind's (the value was handled).
  virtual Bool GetValue(Int32 index, const ParameterPath& subPath, GeData& out) const = 0;
  virtual Bool SetValue(Int32 index, const ParameterPath& subPath, const GeData& value) = 0;
};

// Kind 3: brightness, contrast, gamma.
class BlendEffectBC : public BlendEffect {
 public:
  static BlendEffectBC* Alloc();
  Bool CopyTo(BlendLayer* destination, LinkTranslation* translation) const override;
  Bool Read(HyperFile* hf, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  Int32 Compare(const BlendLayer* other) const override;

  Float brightness = 0.0;
  Float contrast = 0.0;
  Float gamma = 1.0;

 protected:
  Bool GetOwn(Int32 id, GeData& out) const override;
  Bool SetOwn(Int32 id, const GeData& value) override;
  Bool GetValue(Int32 index, const ParameterPath& subPath, GeData& out) const override;
  Bool SetValue(Int32 index, const ParameterPath& subPath, const GeData& value) override;
};

// Kind 4: hue, saturation, lightness; the colorize switch changes the hue and saturation ranges.
class BlendEffectHSL : public BlendEffect {
 public:
  static BlendEffectHSL* Alloc();
  Bool CopyTo(BlendLayer* destination, LinkTranslation* translation) const override;
  Bool Read(HyperFile* hf, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  Int32 Compare(const BlendLayer* other) const override;

  Float hue = 0.0;  // degrees
  Float saturation = 0.0;
  Float lightness = 0.0;
  Bool colorize = false;

 protected:
  Bool GetOwn(Int32 id, GeData& out) const override;
  Bool SetOwn(Int32 id, const GeData& value) override;
  Bool GetValue(Int32 index, const ParameterPath& subPath, GeData& out) const override;
  Bool SetValue(Int32 index, const ParameterPath& subPath, const GeData& value) override;
};

// Kind 5: posterize.
class BlendEffectPosterize : public BlendEffect {
 public:
  static BlendEffectPosterize* Alloc();
  Bool CopyTo(BlendLayer* destination, LinkTranslation* translation) const override;
  Bool Read(HyperFile* hf, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  Int32 Compare(const BlendLayer* other) const override;

  Int32 levels = 5;
  Float value = 0.1;

 protected:
  Bool GetOwn(Int32 id, GeData& out) const override;
  Bool SetOwn(Int32 id, const GeData& value) override;
  Bool GetValue(Int32 index, const ParameterPath& subPath, GeData& out) const override;
  Bool SetValue(Int32 index, const ParameterPath& subPath, const GeData& value) override;
};

// Kind 6: colorize through a gradient.
class BlendEffectColorize : public BlendEffect {
 public:
  // Null when memory fails or no gradient value can be made.
  static BlendEffectColorize* Alloc();
  Bool CopyTo(BlendLayer* destination, LinkTranslation* translation) const override;
  Bool Read(HyperFile* hf, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  Int32 Compare(const BlendLayer* other) const override;
  // Kind, name and first switch.
  Bool IsSame(const BlendLayer* other, Bool flag) const override;

  // The gradient value (custom data 1000481).
  GeData& GetGradient() { return _gradient; }
  const GeData& GetGradient() const { return _gradient; }

  Int32 selector = 0;
  Bool switch1 = false;
  Bool switch2 = false;

 protected:
  Bool GetOwn(Int32 id, GeData& out) const override;
  Bool SetOwn(Int32 id, const GeData& value) override;
  Bool GetValue(Int32 index, const ParameterPath& subPath, GeData& out) const override;
  Bool SetValue(Int32 index, const ParameterPath& subPath, const GeData& value) override;

 private:
  GeData _gradient;
};

// Kinds 7 and 8: a low and a high bound.
class BlendEffectRange : public BlendEffect {
 public:
  Bool CopyTo(BlendLayer* destination, LinkTranslation* translation) const override;
  Bool Read(HyperFile* hf, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  Int32 Compare(const BlendLayer* other) const override;

  Float low = 0.0;
  Float high = 1.0;

 protected:
  Bool GetOwn(Int32 id, GeData& out) const override;
  Bool SetOwn(Int32 id, const GeData& value) override;
  Bool GetValue(Int32 index, const ParameterPath& subPath, GeData& out) const override;
  Bool SetValue(Int32 index, const ParameterPath& subPath, const GeData& value) override;
};

// Kind 7.
class BlendEffectClamp : public BlendEffectRange {
 public:
  static BlendEffectClamp* Alloc();
};

// Kind 8.
class BlendEffectClip : public BlendEffectRange {
 public:
  static BlendEffectClip* Alloc();
};

// Kind 9: distort.
class BlendEffectDistorter : public BlendEffect {
 public:
  static BlendEffectDistorter* Alloc();
  Bool CopyTo(BlendLayer* destination, LinkTranslation* translation) const override;
  Bool Read(HyperFile* hf, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  Int32 Compare(const BlendLayer* other) const override;

  Int32 setting = 13;
  Float real1 = 0.1;
  Float real2 = 5.0;
  Float real3 = 1.0;
  Float real4 = 1.0;
  Bool switch1 = false;
  Int32 setting2 = 3;

 protected:
  Bool GetOwn(Int32 id, GeData& out) const override;
  Bool SetOwn(Int32 id, const GeData& value) override;
  Bool GetValue(Int32 index, const ParameterPath& subPath, GeData& out) const override;
  Bool SetValue(Int32 index, const ParameterPath& subPath, const GeData& value) override;
};

// Kind 10: transform.
class BlendEffectTransform : public BlendEffect {
 public:
  static BlendEffectTransform* Alloc();
  Bool CopyTo(BlendLayer* destination, LinkTranslation* translation) const override;
  // The vectors only from list level 3 on.
  Bool Read(HyperFile* hf, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  Int32 Compare(const BlendLayer* other) const override;

  Float value = 0.0;
  Bool switch1 = false;
  Bool switch2 = false;
  Vector vector1{1.0, 1.0, 1.0};
  Vector vector2{0.0, 0.0, 0.0};

 protected:
  Bool GetOwn(Int32 id, GeData& out) const override;
  Bool SetOwn(Int32 id, const GeData& value) override;
  Bool GetValue(Int32 index, const ParameterPath& subPath, GeData& out) const override;
  Bool SetValue(Int32 index, const ParameterPath& subPath, const GeData& value) override;
};

}  // namespace scenedoc
