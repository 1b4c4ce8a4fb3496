// Key parameters, the rules that keep a key's two tangents consistent when one changes, and the
// automatic-tangent presets.
#include <cmath>

#include "c4d_basecontainer.h"
#include "c4d_basedocument.h"
#include "c4d_ccurve.h"
#include "c4d_ckey.h"
#include "c4d_ctrack.h"
#include "c4d_debug.h"

namespace scenedoc {

namespace {

// Only the numerator changes sign, so the denominator is kept and nothing is rounded through
// seconds. Subtracting from 0.0 gives plain 0.0 for a zero offset, where a unary minus would give
// -0.0.
BaseTime Negated(const BaseTime& time) {
  BaseTime t = time;
  t.SetNumerator(0.0 - time.GetNumerator());
  return t;
}

// Bool-valued settings travel as Int32 0/1.
Bool IsOn(const GeData& value) {
  // A Float is compared with 0.0 directly, so a fraction such as 0.5 counts as on.
  if (value.GetType() == GeDataType::Float) return value.GetFloat() != 0.0;
  return value.GetInt32() != 0;
}

// Parameters that only mirror a key bit.
struct BitParameter {
  Int32 id;
  Int32 bit;
};
// An entry here makes a parameter both readable and writable with no further effect. A bit whose
// change must also adjust tangents belongs in ExposedBitOf and needs its own case in SetParameter.
constexpr BitParameter kBitParameters[] = {
    {ID_KEY_SKIP, KEYBIT_SKIP}, {ID_KEY_917, KEYBIT_44}, {ID_KEY_918, KEYBIT_45}, {ID_KEY_CLAMP, KEYBIT_CLAMP},
    {ID_KEY_925, KEYBIT_38},    {ID_KEY_926, KEYBIT_39}, {ID_KEY_927, KEYBIT_43}, {ID_KEY_1234, KEYBIT_54},
};

// Returns -1 when the id mirrors no bit. Callers test for >= 0, since bit numbers start at 0.
Int32 PlainBitOf(Int32 id) {
  for (const BitParameter& p : kBitParameters)
    if (p.id == id) return p.bit;
  return -1;
}

// Superset of PlainBitOf used for reading only. The five bits listed here read like the others,
// but writing them has side effects, so SetParameter asks PlainBitOf and handles these five
// itself.
Int32 ExposedBitOf(Int32 id) {
  switch (id) {
    case ID_KEY_BROKEN: return KEYBIT_BROKEN;
    case ID_KEY_AUTO: return KEYBIT_AUTO;
    case ID_KEY_KEEPSLOPE: return KEYBIT_KEEPSLOPE;
    case ID_KEY_OVERSHOOT: return KEYBIT_OVERSHOOT;
    case ID_KEY_AUTOLENGTH: return KEYBIT_AUTOLENGTH;
    default: return PlainBitOf(id);
  }
}

}  // namespace

Bool CKey::GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const {
  const Int32 id = path.GetLevel(0).id;
  const Int32 bit = ExposedBitOf(id);
  if (bit >= 0) {
    out = GeData(Int32(GetNodeBit(bit) ? 1 : 0));
    return true;
  }
  switch (id) {
    case ID_KEY_TIME: out = GeData(_time); return true;
    // With a value kind of 0, as for a key without a track, out stays as the caller passed it and
    // the result is still true.
    case ID_KEY_VALUE: {
      const Int32 kind = GetValueKind();
      if (kind == TRACK_VALUE_REAL)
        out = GeData(_value);
      else if (kind == TRACK_VALUE_DATA)
        out = _data;
      else if (kind == TRACK_VALUE_PLUGIN)
        SCENEDOC_DEBUGSTOP("c4d_ckey");
      return true;
    }
    case ID_KEY_TIME_LEFT: out = GeData(_timeLeft); return true;
    case ID_KEY_TIME_RIGHT: out = GeData(_timeRight); return true;
    case ID_KEY_VALUE_LEFT: out = GeData(_valueLeft); return true;
    case ID_KEY_VALUE_RIGHT: out = GeData(_valueRight); return true;
    case ID_KEY_INTERPOLATION: out = GeData(_interpolation); return true;
    case ID_KEY_AUTOTANGENT_MODE: out = GeData(_autoTangentMode); return true;
    case ID_KEY_TANGENT_PRESET: out = GeData(GetTangentPreset()); return true;
    case ID_KEY_VECTOR_MODE: out = GeData(_vectorKeyMode); return true;
    default: break;
  }
  // These ids address entries of the container held as the key's data value. Without a container
  // the call still succeeds and out is left alone, so true does not prove that a value was
  // delivered.
  if (id >= ID_KEY_DATA_FIRST && id <= ID_KEY_DATA_LAST) {
    if (const BaseContainer* container = _data.GetType() == GeDataType::Container ? _data.GetContainer() : nullptr)
      out = container->GetData(id);
    return true;
  }
  return BaseList2D::GetParameter(path, out, flags);
}

Bool CKey::SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) {
  if (!_curve) return false;
  const Int32 id = path.GetLevel(0).id;
  const Int32 bit = PlainBitOf(id);
  if (bit >= 0) {
    SetKeyBit(bit, IsOn(value));
    return true;
  }
  switch (id) {
    case ID_KEY_TIME:
      // A value of another type is ignored, yet the parameter counts as handled.
      if (value.GetType() == GeDataType::BaseTime) MoveInCurve(value.GetTime());
      return true;
    case ID_KEY_VALUE: {
      const Int32 kind = GetValueKind();
      if (kind == TRACK_VALUE_REAL)
        SetValue(_curve, value.GetType() == GeDataType::Int32 ? Float(value.GetInt32()) : value.GetFloat());
      else if (kind == TRACK_VALUE_DATA)
        SetGeData(_curve, value);
      else if (kind == TRACK_VALUE_PLUGIN)
        SCENEDOC_DEBUGSTOP("c4d_ckey");
      return true;
    }
    case ID_KEY_TIME_LEFT:
    case ID_KEY_TIME_RIGHT:
    case ID_KEY_VALUE_LEFT:
    case ID_KEY_VALUE_RIGHT:
    case ID_KEY_BROKEN: return SetTangentParameter(id, value);
    case ID_KEY_AUTO: SetAutoParameter(IsOn(value)); return true;
    case ID_KEY_INTERPOLATION: SetInterpolation(_curve, value.GetInt32()); return true;
    case ID_KEY_AUTOTANGENT_MODE: SetAutoTangentMode(_curve, value.GetInt32()); return true;
    case ID_KEY_KEEPSLOPE:
      // Giving up per-side lengths makes the two sides equal again, before the bit is cleared.
      // Automatic tangents and broken tangents are exempt: the first are not set by hand, the
      // second may differ by definition.
      if (!IsOn(value) && !GetNodeBit(KEYBIT_AUTO) && !GetNodeBit(KEYBIT_BROKEN)) BalanceTangents();
      SetKeyBit(KEYBIT_KEEPSLOPE, IsOn(value));
      return true;
    case ID_KEY_OVERSHOOT: SetOvershootParameter(IsOn(value)); return true;
    case ID_KEY_AUTOLENGTH: SetAutoLengthParameter(IsOn(value)); return true;
    case ID_KEY_TANGENT_PRESET: SetTangentPreset(value.GetInt32()); return true;
    case ID_KEY_VECTOR_MODE: SetVectorKeyMode(_curve, value.GetInt32(), true); return true;
    default: break;
  }
  if (id >= ID_KEY_DATA_FIRST && id <= ID_KEY_DATA_LAST) {
    // A data value of any other type is replaced by an empty container, so writing one of these
    // ids discards what the key held before.
    if (_data.GetType() != GeDataType::Container) _data = GeData(BaseContainer());
    BaseContainer* container = _data.GetContainer();
    if (!container) return false;
    container->SetData(id, value);
    return true;
  }
  return BaseList2D::SetParameter(path, value, flags);
}

// Finds the key's index by its current time and lets the curve do the move. A time already taken
// by another key drops the request silently, so two keys never come to share a time through this
// parameter; SetParameter reports true all the same.
void CKey::MoveInCurve(const BaseTime& time) {
  if (time == _time) return;
  Int32 index = -1;
  CKey* found = _curve->FindKey(_time, &index, KeyMatchMode::Exact);
  if (found && found != this) SCENEDOC_DEBUGSTOP("c4d_ckey");
  if (!found) return;
  CKey* there = _curve->FindKey(time, nullptr, KeyMatchMode::Exact);
  if (!there || there == this) _curve->MoveKey(time, index, nullptr);
}

// Changes one side and, unless the tangents are broken, mirrors it to the other. The mirror is
// built from the stored member rather than from the passed value, so both sides agree with what
// the setter really kept. Time and value are mirrored separately: a left time of -0.2 s gives a
// right time of 0.2 s and leaves both value offsets alone.
Bool CKey::SetTangentParameter(Int32 id, const GeData& value) {
  const Bool joined = !GetNodeBit(KEYBIT_BROKEN);
  switch (id) {
    case ID_KEY_TIME_LEFT:
      SetTimeLeft(_curve, value.GetTime());
      if (joined) SetTimeRight(_curve, Negated(_timeLeft));
      break;
    case ID_KEY_TIME_RIGHT:
      SetTimeRight(_curve, value.GetTime());
      if (joined) SetTimeLeft(_curve, Negated(_timeRight));
      break;
    case ID_KEY_VALUE_LEFT:
      SetValueLeft(_curve, value.GetFloat());
      if (joined) SetValueRight(_curve, -_valueLeft);
      break;
    case ID_KEY_VALUE_RIGHT:
      SetValueRight(_curve, value.GetFloat());
      if (joined) SetValueLeft(_curve, -_valueRight);
      break;
    default: {
      // Joining: the left tangent follows the right one.
      SetKeyBit(KEYBIT_BROKEN, IsOn(value));
      // Breaking the tangents moves nothing; they merely stop following each other from here on.
      if (IsOn(value)) return true;
      const Float r = _timeRight.Get();
      const Float v = _valueRight;
      // With per-side lengths the left time offset stays and only its value is fitted to the slope
      // of the right side. For times -0.2 and 0.4 and a right value of 2, the left value becomes
      // (-0.2 / 0.4) * 2 = -1, a slope of 5 on both sides. A zero right time has no slope to
      // divide by and takes the plain mirror below.
      if (GetNodeBit(KEYBIT_KEEPSLOPE) && r != 0.0) {
        SetValueLeft(_curve, (_timeLeft.Get() / r) * v);
      } else {
        SetValueLeft(_curve, -v);
        SetTimeLeft(_curve, BaseTime::FromSeconds(-r));
      }
      return true;
    }
  }
  SetKeyBit(KEYBIT_43, false);
  return true;
}

// Switching on only joins the tangents and sets the bit. Switching off writes the computed
// automatic tangents into the key first, so that it goes on from them as ordinary stored offsets.
void CKey::SetAutoParameter(Bool on) {
  if (on) {
    SetKeyBit(KEYBIT_BROKEN, false);
  } else {
    Int32 index = -1;
    // ComputeAutoTangents needs an index, so a key the curve cannot find just loses the bit and
    // keeps its stored tangents.
    if (!_curve->FindKey(_time, &index, KeyMatchMode::Exact)) {
      SetKeyBit(KEYBIT_AUTO, false);
      return;
    }
    const StoredTangents t = _curve->ComputeAutoTangents(index);
    SetValueLeft(_curve, t.valueLeft);
    SetValueRight(_curve, t.valueRight);
    SetTimeLeft(_curve, t.timeLeft);
    SetTimeRight(_curve, t.timeRight);
  }
  SetKeyBit(KEYBIT_43, false);
  SetKeyBit(KEYBIT_AUTO, on);
}

// Switching the limit off stores the limited tangents in the key before the bit goes; switching it
// on touches no stored offset. LimitOvershoot works on a local copy, which is then written back
// through the setters.
void CKey::SetOvershootParameter(Bool on) {
  Int32 index = -1;
  if (!on && _curve->FindKey(_time, &index, KeyMatchMode::Exact)) {
    StoredTangents t{_valueLeft, _valueRight, _timeLeft, _timeRight};
    _curve->LimitOvershoot(index, t);
    SetValueLeft(_curve, t.valueLeft);
    SetValueRight(_curve, t.valueRight);
    SetTimeLeft(_curve, t.timeLeft);
    SetTimeRight(_curve, t.timeRight);
  }
  SetKeyBit(KEYBIT_OVERSHOOT, on);
}

// Switching on applies the automatic lengths to this key at once. Switching off evens out the two
// sides, except under KEYBIT_KEEPSLOPE, where they may have different lengths.
void CKey::SetAutoLengthParameter(Bool on) {
  if (on) {
    Int32 index = -1;
    if (_curve->FindKey(_time, &index, KeyMatchMode::Exact)) _curve->ApplyAutoLengthToKey(index);
  } else if (!GetNodeBit(KEYBIT_KEEPSLOPE)) {
    BalanceTangents();
  }
  SetKeyBit(KEYBIT_AUTOLENGTH, on);
}

void CKey::BalanceTangents() {
  // All four offsets are read before the first setter runs, because the setters overwrite them.
  // Times -0.1 and 0.3 give d = 0.2, and values -1 and 3 give h = 2, so the key ends with (-0.2,
  // -2) and (0.2, 2).
  const Float lv = _valueLeft, rv = _valueRight;
  const Float lt = _timeLeft.Get(), rt = _timeRight.Get();
  Float h = (rv - lv) * 0.5;
  // Keeps a rising right tangent rising: values 3 on the left and 1 on the right give h = -1,
  // which is turned into 1.
  if (rv > 0.0 && h < 0.0) h = -h;
  const Float d = (rt - lt) * 0.5;
  SetTimeLeft(_curve, BaseTime::FromSeconds(-d));
  SetTimeRight(_curve, BaseTime::FromSeconds(d));
  SetValueLeft(_curve, -h);
  SetValueRight(_curve, h);
}

// Recognises a preset by an exact match of mode and bits, so one deviating bit yields 4. The
// combinations must stay in step with those SetTangentPreset writes, or a preset just set would
// read back as 4.
Int32 CKey::GetTangentPreset() const {
  if (_interpolation != KEY_INTERPOLATION_SPLINE || !GetNodeBit(KEYBIT_AUTO)) return 4;
  const Bool b41 = GetNodeBit(KEYBIT_CLAMP), b85 = GetNodeBit(KEYBIT_OVERSHOOT);
  const Bool b86 = GetNodeBit(KEYBIT_AUTOLENGTH), b42 = GetNodeBit(KEYBIT_BROKEN);
  const Bool b84 = GetNodeBit(KEYBIT_KEEPSLOPE);
  if (_autoTangentMode == 1 && b41 && !b85 && !b86 && !b42 && !b84) return 1;
  if (_autoTangentMode == 1 && b85 && !b41 && !b86 && !b42 && !b84) return 2;
  if (_autoTangentMode == 2 && b85 && b84 && !b41 && !b86 && !b42) return 3;
  return 4;
}

void CKey::SetTangentPreset(Int32 preset) {
  // Both values describe the key before the change and must be taken before any bit below is
  // touched.
  const Bool wasSet = GetNodeBit(KEYBIT_AUTOLENGTH) || GetNodeBit(KEYBIT_BROKEN) || GetNodeBit(KEYBIT_KEEPSLOPE);
  const Int32 before = GetTangentPreset();
  BaseDocument* document = GetDocument();
  // A key that reports no document reaches it through the node that owns its track.
  if (!document && _curve) {
    const CTrack* track = _curve->GetTrack();
    const BaseList2D* owner = track ? track->GetOwner() : nullptr;
    document = owner ? owner->GetDocument() : nullptr;
  }
  switch (preset) {
    case 1:
    case 2:
      // Done before the key changes, and only when coming from 4. Going from preset 1 to 2
      // therefore does not store preset settings over the earlier ones.
      if (document && before == 4) document->StoreKeyDefaults(this);
      SetAutoTangentMode(_curve, 1);
      SetInterpolation(_curve, KEY_INTERPOLATION_SPLINE);
      SetKeyBit(KEYBIT_AUTO, true);
      SetKeyBit(KEYBIT_CLAMP, preset == 1);
      SetKeyBit(KEYBIT_OVERSHOOT, preset == 2);
      SetKeyBit(KEYBIT_AUTOLENGTH, false);
      SetKeyBit(KEYBIT_BROKEN, false);
      SetKeyBit(KEYBIT_KEEPSLOPE, false);
      // The bits just cleared allowed sides of different length, so the stored tangents are evened
      // out once they are gone. Preset 3 skips this because it keeps KEYBIT_KEEPSLOPE on.
      if (wasSet) BalanceTangents();
      break;
    case 3:
      if (document && before == 4) document->StoreKeyDefaults(this);
      SetAutoTangentMode(_curve, 2);
      SetInterpolation(_curve, KEY_INTERPOLATION_SPLINE);
      SetKeyBit(KEYBIT_AUTO, true);
      SetKeyBit(KEYBIT_OVERSHOOT, true);
      SetKeyBit(KEYBIT_KEEPSLOPE, true);
      SetKeyBit(KEYBIT_CLAMP, false);
      SetKeyBit(KEYBIT_AUTOLENGTH, false);
      SetKeyBit(KEYBIT_BROKEN, false);
      break;
    case 4:
      // Applies only when leaving a preset; a key already at 4 keeps its present settings.
      if (document && before != 4) document->ApplyKeyDefaults(this);
      break;
    default: break;
  }
}

}  // namespace scenedoc
