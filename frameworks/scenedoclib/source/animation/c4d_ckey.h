// CKey: one key of an animation curve. A time, a value (a Float, or a GeData for tracks of data
// values), the tangents on both sides as time and value offsets, the interpolation of the segment
// that starts at the key and the key settings, kept as node bits, that say how its tangents are
// maintained. Keys live in the key list of a CCurve (c4d_ccurve.h).
#pragma once

#include "c4d_baselist4d.h"
#include "c4d_basetime.h"
#include "c4d_gedata.h"

namespace scenedoc {

class CCurve;
class CTrack;

enum : Int32 {
  NODETYPE_KEY = 5352,
  CHUNK_KEY_DATA = 110416,
  KEY_DATA_LEVEL = 4,
};

// A tangent time offset within this of 0 counts as none when a slope is kept (2^-23 s).
constexpr Float kTangentTimeEpsilon = 1.1920928955078125e-7;

// Interpolation of the segment that starts at a key.
enum : Int32 {
  KEY_INTERPOLATION_SPLINE = 1,
  KEY_INTERPOLATION_LINEAR = 2,
  KEY_INTERPOLATION_STEP = 3,
};

// Node bits of a key (GeListNode::GetNodeBit) and the parameters that expose them.
enum : Int32 {
  KEYBIT_38 = 38,         // 925
  KEYBIT_39 = 39,         // 926
  KEYBIT_SKIP = 40,       // 902: passed over when the neighbours of a key are sought
  KEYBIT_CLAMP = 41,      // 923: value offsets 0 at ends, extremes and next to equal values
  KEYBIT_BROKEN = 42,     // 915: left and right tangents independent
  KEYBIT_43 = 43,         // 927: cleared by every tangent change through parameters
  KEYBIT_44 = 44,         // 917
  KEYBIT_45 = 45,         // 918
  KEYBIT_AUTO = 46,       // 919: automatic tangents
  KEYBIT_LEGACY_ZERO = 48,
  KEYBIT_LEGACY_RESET = 49,
  KEYBIT_54 = 54,         // 1234
  KEYBIT_KEEPSLOPE = 84,  // 1244: per-side tangent lengths
  KEYBIT_OVERSHOOT = 85,  // 1245: overshoot limit
  KEYBIT_AUTOLENGTH = 86, // 1246: quarter-distance tangents
};

// Key parameters.
enum : Int32 {
  ID_KEY_TIME = 901,
  ID_KEY_SKIP = 902,
  ID_KEY_VALUE = 910,
  ID_KEY_TIME_LEFT = 911,
  ID_KEY_TIME_RIGHT = 912,
  ID_KEY_VALUE_LEFT = 913,
  ID_KEY_VALUE_RIGHT = 914,
  ID_KEY_BROKEN = 915,
  ID_KEY_917 = 917,
  ID_KEY_918 = 918,
  ID_KEY_AUTO = 919,
  ID_KEY_CLAMP = 923,
  ID_KEY_INTERPOLATION = 924,
  ID_KEY_925 = 925,
  ID_KEY_926 = 926,
  ID_KEY_927 = 927,
  ID_KEY_1234 = 1234,
  ID_KEY_AUTOTANGENT_MODE = 1240,
  ID_KEY_KEEPSLOPE = 1244,
  ID_KEY_OVERSHOOT = 1245,
  ID_KEY_AUTOLENGTH = 1246,
  ID_KEY_TANGENT_PRESET = 1247,
  ID_KEY_VECTOR_MODE = 1248,
  ID_KEY_DATA_FIRST = 10001,
  ID_KEY_DATA_LAST = 10003,
};

class CKey : public BaseList4D {
 public:
  CKey();
  ~CKey() override;

  // A new key through the memory hooks; null when out of memory.
  static CKey* Alloc();
  static void Free(CKey*& key);

  // --- Virtual operations
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  Bool GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const override;
  // Refused (false) for every id while the key is in no curve.
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) override;
  GeListNode* GetClone(Int32 flags, LinkTranslation* translation) const override;
  using BaseList2D::GetParameter;
  using BaseList2D::SetParameter;

  // Value, tangents, interpolation and modes back to their defaults, bits 0 to 95 cleared, data
  // value freed; the time stays.
  void Reset();

  // --- Plain accessors (setters store only a differing value)
  const BaseTime& GetTime() const { return _time; }
  // Only the curve moves keys in time; anyone else goes through parameter 901.
  void SetTimeRaw(const BaseTime& time) { _time = time; }
  CCurve* GetCurve() const { return _curve; }
  void SetCurve(CCurve* curve) { _curve = curve; }
  Float GetValue() const { return _value; }
  void SetValue(CCurve* curve, Float value);
  Float GetValueLeft() const { return _valueLeft; }
  void SetValueLeft(CCurve* curve, Float value);
  Float GetValueRight() const { return _valueRight; }
  void SetValueRight(CCurve* curve, Float value);
  const BaseTime& GetTimeLeft() const { return _timeLeft; }
  Bool SetTimeLeft(CCurve* curve, const BaseTime& time);
  const BaseTime& GetTimeRight() const { return _timeRight; }
  Bool SetTimeRight(CCurve* curve, const BaseTime& time);
  Int32 GetInterpolation() const { return _interpolation; }
  void SetInterpolation(CCurve* curve, Int32 interpolation);
  Int32 GetAutoTangentMode() const { return _autoTangentMode; }
  void SetAutoTangentMode(CCurve* curve, Int32 mode);
  Int32 GetVectorKeyMode() const { return _vectorKeyMode; }
  // With propagate, the keys at the same time on the same curve number of the parameter's other
  // vector components take the mode too.
  void SetVectorKeyMode(CCurve* curve, Int32 mode, Bool propagate);
  const GeData& GetGeData() const { return _data; }
  void SetGeData(CCurve* curve, const GeData& data);

  // Rescale the tangent's value offset so its slope stays when the time offset becomes time;
  // false (nothing changed) for a non-zero value offset over a zero time offset. The curve's tangent
  // rules call them ScaleLeftTangentTo and ScaleRightTangentTo; the key's own names stay.
  Bool SetTimeLeftKeepSlope(CCurve* curve, const BaseTime& time);
  Bool SetTimeRightKeepSlope(CCurve* curve, const BaseTime& time);

  // Both tangents take half of the span between them, mirrored around the key.
  void BalanceTangents();
  // 1 to 3 for the automatic-tangent presets, 4 for anything else.
  Int32 GetTangentPreset() const;
  void SetTangentPreset(Int32 preset);

  // The value kind of the track that owns the key's curve; 0 without one.
  Int32 GetValueKind() const;
  CTrack* GetTrack() const;

  // Bits set or cleared by a Bool.
  void SetKeyBit(Int32 bit, Bool on) { ChangeBit(bit, on ? BITMODE_SET : BITMODE_CLEAR); }

 private:
  Bool ReadKeyData(HyperFile* hf, Int32 level);
  Bool SetTangentParameter(Int32 id, const GeData& value);
  void SetAutoParameter(Bool on);
  void SetOvershootParameter(Bool on);
  void SetAutoLengthParameter(Bool on);
  void MoveInCurve(const BaseTime& time);

  CCurve* _curve = nullptr;
  BaseTime _time;
  Float _value = 0.0;
  Float _valueLeft = 0.0;
  Float _valueRight = 0.0;
  BaseTime _timeLeft;
  BaseTime _timeRight;
  Int32 _interpolation = KEY_INTERPOLATION_SPLINE;
  Int32 _autoTangentMode = 1;
  Int32 _vectorKeyMode = 2;
  GeData _data;
};

}  // namespace scenedoc
