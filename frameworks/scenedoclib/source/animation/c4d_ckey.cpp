// Construction, copy, plain accessors and the file chunk of keys.
#include "c4d_ckey.h"

#include <cmath>

#include "c4d_ccurve.h"
#include "c4d_ctrack.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {

// Bits 0 .. 95 of a key are its settings; word 3 is left alone.
constexpr Int32 kResetWords = 3;
// Bits 64 .. 95 did not exist before level 2 of the key chunk.
constexpr Int32 kLateWord = 2;

// The value offset that keeps the tangent's slope over the new time; false for a non-zero value
// over a zero time offset.
Bool ScaledToKeepSlope(const BaseTime& oldTime, const BaseTime& newTime, Float& value) {
  const Float old = oldTime.Get();
  // Practically zero old times are kept out of the division. Going from 0.5 s to 0.25 s turns a
  // value offset of 4 into 2.
  if (std::fabs(old) > kTangentTimeEpsilon) {
    value *= newTime.Get() / old;
    return true;
  }
  return value == 0.0;
}

}  // namespace

CKey::CKey() : BaseList4D(NODETYPE_KEY) { Reset(); }

CKey::~CKey() { Reset(); }

CKey* CKey::Alloc() { return NewObj<CKey>(); }

void CKey::Free(CKey*& key) {
  GeListNode* node = key;
  FreeListNode(node);
  // FreeListNode received a local pointer, so the caller's own is cleared here.
  key = nullptr;
}

// Leaves the key's time and curve alone, so a key can be reset in place without losing its
// position in the curve.
void CKey::Reset() {
  _value = _valueLeft = _valueRight = 0.0;
  _timeLeft = _timeRight = BaseTime();
  _interpolation = KEY_INTERPOLATION_SPLINE;
  _autoTangentMode = 1;
  _vectorKeyMode = 2;
  for (Int32 i = 0; i < kResetWords; ++i) SetBitWord(i, 0);
  _data = GeData();
}

GeListNode* CKey::GetClone(Int32 flags, LinkTranslation* translation) const {
  CKey* clone = Alloc();
  if (!clone) return nullptr;
  // A clone that could not be copied completely is freed, so callers get a full copy or null.
  if (!CopyNode(clone, flags, translation)) {
    Free(clone);
    return nullptr;
  }
  return clone;
}

Bool CKey::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  if (!BaseList2D::CopyTo(dest, flags, translation)) return false;
  CKey* d = dynamic_cast<CKey*>(dest);
  if (!d) return false;
  if (d == this) return true;
  d->_value = _value;
  d->_valueLeft = _valueLeft;
  d->_valueRight = _valueRight;
  d->_timeLeft = _timeLeft;
  d->_timeRight = _timeRight;
  d->_interpolation = _interpolation;
  d->_autoTangentMode = _autoTangentMode;
  d->_vectorKeyMode = _vectorKeyMode;
  // Copies all four words, including the one that Reset leaves alone.
  for (Int32 i = 0; i < 4; ++i) d->SetBitWord(i, GetBitWord(i));
  GeData::CopyData(_data, d->_data, translation);
  // The time is copied but the curve is not; whoever inserts the copy must set it, as
  // CCurve::CopyTo does.
  d->_time = _time;
  return true;
}

// --- Accessors

CTrack* CKey::GetTrack() const { return _curve ? _curve->GetTrack() : nullptr; }

// A key outside a curve, or in a curve without a track, has no value kind.
Int32 CKey::GetValueKind() const {
  const CTrack* track = GetTrack();
  return track ? track->GetValueKind() : TRACK_VALUE_NONE;
}

void CKey::SetValue(CCurve*, Float value) {
  if (_value != value) _value = value;
}

void CKey::SetValueLeft(CCurve*, Float value) {
  if (_valueLeft != value) _valueLeft = value;
}

void CKey::SetValueRight(CCurve*, Float value) {
  if (_valueRight != value) _valueRight = value;
}

// The curve argument is not used, and the result is true in every case; only the keep-slope
// variants can refuse.
Bool CKey::SetTimeLeft(CCurve*, const BaseTime& time) {
  if (_timeLeft != time) _timeLeft = time;
  return true;
}

Bool CKey::SetTimeRight(CCurve*, const BaseTime& time) {
  if (_timeRight != time) _timeRight = time;
  return true;
}

void CKey::SetInterpolation(CCurve*, Int32 interpolation) {
  if (_interpolation != interpolation) _interpolation = interpolation;
}

void CKey::SetAutoTangentMode(CCurve*, Int32 mode) { _autoTangentMode = mode; }

void CKey::SetGeData(CCurve*, const GeData& data) {
  if (!(_data == data)) _data = data;
}

// Sets the mode here and, with propagate, on the keys at exactly the same time in the matching
// curves of the three component tracks. Missing tracks, curves or keys are passed over.
void CKey::SetVectorKeyMode(CCurve* curve, Int32 mode, Bool propagate) {
  if (mode == _vectorKeyMode) return;
  CTrack* track = curve ? curve->GetTrack() : nullptr;
  Int32 number = 0;
  BaseList2D* owner = track ? track->GetOwner() : nullptr;
  // GetCurveIndex also fills number, which selects the same curve in each component track below.
  if (propagate && track && owner && track->GetCurveIndex(curve, number) &&
      track->GetParameterPath()->GetLevel(0).dataType == GeDataType::Vector) {
    CTrack* components[3] = {nullptr, nullptr, nullptr};
    FindVectorComponentTracks(owner, *track->GetParameterPath(), components[0], components[1], components[2]);
    for (CTrack* component : components) {
      CCurve* other = component ? component->GetCurve(number, true) : nullptr;
      if (!other || other == curve) continue;
      // Passing false stops the components from propagating in turn.
      if (CKey* key = other->FindKey(_time, nullptr, KeyMatchMode::Exact)) key->SetVectorKeyMode(other, mode, false);
    }
  }
  // Runs last and without conditions, so a key that has no track still takes the mode.
  _vectorKeyMode = mode;
}

Bool CKey::SetTimeLeftKeepSlope(CCurve* curve, const BaseTime& time) {
  Float value = _valueLeft;
  // The scaled value goes to a local first, so a refusal leaves both time and value unchanged.
  if (!ScaledToKeepSlope(_timeLeft, time, value)) return false;
  SetTimeLeft(curve, time);
  SetValueLeft(curve, value);
  return true;
}

Bool CKey::SetTimeRightKeepSlope(CCurve* curve, const BaseTime& time) {
  Float value = _valueRight;
  if (!ScaledToKeepSlope(_timeRight, time, value)) return false;
  SetTimeRight(curve, time);
  SetValueRight(curve, value);
  return true;
}

// --- File

Bool CKey::Write(HyperFile* hf) const {
  if (!BaseList2D::Write(hf)) return false;
  // ReadKeyData reads these fields back in the same sequence, so any change to the order or the
  // set needs a new level and a matching branch there.
  return hf->WriteChunkStart(CHUNK_KEY_DATA, KEY_DATA_LEVEL) && hf->WriteTime(_time) && hf->WriteTime(_timeLeft) &&
         hf->WriteTime(_timeRight) && hf->WriteReal(_value) && hf->WriteReal(_valueLeft) &&
         hf->WriteReal(_valueRight) && hf->WriteInt32(_interpolation) && hf->WriteGeData(_data) &&
         hf->WriteInt32(_autoTangentMode) && hf->WriteInt32(_vectorKeyMode) && hf->WriteChunkEnd();
}

Bool CKey::ReadKeyData(HyperFile* hf, Int32 level) {
  // These seven fields are common to every level.
  if (!hf->ReadTime(_time) || !hf->ReadTime(_timeLeft) || !hf->ReadTime(_timeRight) || !hf->ReadReal(_value) ||
      !hf->ReadReal(_valueLeft) || !hf->ReadReal(_valueRight) || !hf->ReadInt32(_interpolation))
    return false;
  // Level 2 holds the tangent mode before the data value, later levels hold it after. Levels 0 and
  // 1 have none, so a new key keeps the 1 set by Reset.
  if (level == 2 && !hf->ReadInt32(_autoTangentMode)) return false;
  if (!hf->ReadGeData(_data)) return false;
  if (level >= 3 && !hf->ReadInt32(_autoTangentMode)) return false;
  if (level >= 4) {
    Int32 mode = 0;
    if (!hf->ReadInt32(mode)) return false;
    // Anything but 3 is read as 2, so a file cannot bring in another mode.
    _vectorKeyMode = mode == 3 ? 3 : 2;
  }
  return hf->SkipToChunkEnd();
}

Bool CKey::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (BaseList2D::Read(hf, id, level)) return true;
  if (id != CHUNK_KEY_DATA) return false;
  // A value that could not be read leaves the stream inside the chunk: the file is broken.
  if (!ReadKeyData(hf, level)) {
    // An error that is already recorded is kept. The result is still true because the chunk was
    // recognised; the failure travels in the file's error state, which CCurve::Read checks.
    if (hf->GetError() == 0) hf->Fail(HYPERFILE_ERROR_FORMAT);
    return true;
  }
  // In level 0 two bits stand for cleared tangents: one zeroes the values, the other the values
  // and the times.
  if (level == 0) {
    if (GetNodeBit(KEYBIT_LEGACY_ZERO)) _valueLeft = _valueRight = 0.0;
    if (GetNodeBit(KEYBIT_LEGACY_RESET)) {
      _valueLeft = _valueRight = 0.0;
      _timeLeft = _timeRight = BaseTime();
    }
    // Once applied, the bits are removed so that they do not stay on the key and get written
    // again.
    ChangeBit(KEYBIT_LEGACY_ZERO, BITMODE_CLEAR);
    ChangeBit(KEYBIT_LEGACY_RESET, BITMODE_CLEAR);
  }
  // Level 0 passes through here as well, after its own conversion.
  if (level <= 1) SetBitWord(kLateWord, 0);
  return true;
}

}  // namespace scenedoc
