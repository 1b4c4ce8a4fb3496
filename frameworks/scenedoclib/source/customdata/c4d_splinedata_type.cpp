// Spline data as a custom data type: the handler set and the payload's file form (version 9).
// Later versions appended groups of values; a reader of level L reads the groups up to L.
#include "c4d_basefile.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_splinedata.h"

namespace scenedoc {

namespace {

// Files older than this evaluated every segment as a cubic through the knot values.
constexpr Int32 kFirstBezierFileVersion = 12606;
// The smallest stored form of one knot in the first knot group: a Bool and a single-precision
// vector, each with its tag.
constexpr Int64 kMinKnotBytes = 2 + 13;

}  // namespace

void* SplineDataTypeClass::AllocData() { return SplineData::Alloc(); }

// The cast is unchecked, so data must be a pointer that AllocData handed out.
void SplineDataTypeClass::FreeData(void* data) {
  SplineData* spline = static_cast<SplineData*>(data);
  SplineData::Free(spline);
}

// Both payloads must exist already; CopyFrom replaces the destination's content. The link
// translation is left unnamed because a spline copy makes no use of it.
Bool SplineDataTypeClass::CopyData(const void* source, void* destination, LinkTranslation*) {
  if (!source || !destination) return false;
  static_cast<SplineData*>(destination)->CopyFrom(*static_cast<const SplineData*>(source));
  return true;
}

// The result says only equal or different, never an order. A null on either side, even on both,
// counts as different.
Int32 SplineDataTypeClass::CompareData(const void* a, const void* b) {
  if (!a || !b) return 1;
  const SplineData& x = *static_cast<const SplineData*>(a);
  const SplineData& y = *static_cast<const SplineData*>(b);
  // Equal knot counts are settled here first, because the loop below indexes both arrays with one
  // counter.
  if (x.GetKnotCount() != y.GetKnotCount() || !(x.value1000 == y.value1000)) return 1;
  for (Int32 i = 0; i < x.GetKnotCount(); ++i) {
    const SplineKnotData& p = x._knots[i];
    const SplineKnotData& q = y._knots[i];
    if (p.position != q.position || p.flags != q.flags || p.selected != q.selected ||
        p.leftTangent != q.leftTangent || p.rightTangent != q.rightTangent || p.interpolation != q.interpolation)
      return 1;
  }
  // Numbers are compared exactly, without tolerance, so a NaN in one of the ranges makes a payload
  // differ even from itself.
  const Bool same = x.xMin == y.xMin && x.yMin == y.yMin && x.xMax == y.xMax && x.yMax == y.yMax &&
                    x.xStep == y.xStep && x.yStep == y.yStep && x.customRange == y.customRange &&
                    x.formula == y.formula && x.legacyEvaluation == y.legacyEvaluation && x.xMin2 == y.xMin2 &&
                    x.yMin2 == y.yMin2 && x.xMax2 == y.xMax2 && x.yMax2 == y.yMax2 && x.option1 == y.option1 &&
                    x.option2 == y.option2 && x.option3 == y.option3;
  return same ? 0 : 1;
}

// The groups go out in the order in which ReadData takes them at level 9. A change of order or
// value type here needs the same change there, under a new level, or existing files stop reading.
Bool SplineDataTypeClass::WriteData(const void* data, HyperFile* hf) {
  if (!data || !hf) return false;
  const SplineData& s = *static_cast<const SplineData*>(data);
  const Int32 n = s.GetKnotCount();
  if (!hf->WriteInt32(n) || !hf->WriteReal(s.value1000)) return false;
  // The Bool in front of each position is a constant true; ReadData reads it and drops it, but it
  // has to be there to keep the stream in step.
  for (Int32 i = 0; i < n; ++i)
    if (!hf->WriteBool(true) || !hf->WriteVector(s._knots[i].position)) return false;
  // One zero per knot fills the group that ReadData skips from level 2 on.
  for (Int32 i = 0; i < n; ++i)
    if (!hf->WriteInt32(0)) return false;
  if (!hf->WriteString(s.formula)) return false;
  for (Int32 i = 0; i < n; ++i) {
    const SplineKnotData& k = s._knots[i];
    if (!hf->WriteBool(k.selected) || !hf->WriteVector(k.leftTangent) || !hf->WriteVector(k.rightTangent) ||
        !hf->WriteInt32(k.flags) || !hf->WriteInt32(k.interpolation))
      return false;
  }
  // The zero closes the knot group and is skipped on reading. The custom range goes out as Int32,
  // the form of level 9.
  if (!hf->WriteInt32(0) || !hf->WriteInt32(s.customRange)) return false;
  // Each axis is written as minimum then maximum, x before y; ReadData lists its targets in the
  // same order.
  for (Float64 v : {s.xMin, s.xMax, s.yMin, s.yMax, s.xMin2, s.xMax2, s.yMin2, s.yMax2})
    if (!hf->WriteReal(v)) return false;
  return hf->WriteBool(s.option1) && hf->WriteBool(s.option2) && hf->WriteBool(s.option3) &&
         hf->WriteBool(s.legacyEvaluation);
}

// Values are stored as they arrive, so a read that fails midway leaves the payload partly changed.
Bool SplineDataTypeClass::ReadData(void* data, HyperFile* hf, Int32 level) {
  if (!data || !hf) return false;
  SplineData& s = *static_cast<SplineData*>(data);
  Int32 n = 0;
  Float value = 0.0;
  if (!hf->ReadInt32(n)) return false;
  if (n < 0) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  if (!hf->ReadReal(value)) return false;
  s.value1000 = value;

  // Knots are in the file from level 1 on. A count of 1000 needs at least 1000 * 15 = 15000 bytes
  // left. The product is taken in 64 bits, since 200000000 knots would give 3000000000, more than
  // an Int32 holds.
  if (level >= 1 && n > 0) {
    // The count comes from the file: it must fit into what is left before anything is sized.
    if (Int64(n) * kMinKnotBytes > hf->GetBytesLeft()) return hf->Fail(BASEFILE_ERROR_READ);
    if (!s._knots.ResetZeroed(n)) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    for (Int32 i = 0; i < n; ++i) {
      Bool present = false;
      if (!hf->ReadBool(present) || !hf->ReadVector(s._knots[i].position)) return false;
    }
  }
  const Int32 count = s.GetKnotCount();
  // Levels 1 and 2 get ids made from the position: knot 0 gets id 1, knot 1 gets id 2, so no id
  // starts at zero. The shift is done unsigned to keep high bits from overflowing a signed value.
  if (level >= 1 && level < 3)
    for (Int32 i = 0; i < count; ++i) s._knots[i].flags = Int32(UInt32(i + 1) << SPLINE_KNOT_ID_SHIFT);

  if (level >= 2) {
    for (Int32 i = 0; i < count; ++i) {
      Int32 unused = 0;
      if (!hf->ReadInt32(unused)) return false;
    }
  }
  if (level >= 4)
    hf->ReadString(s.formula);
  else
    s.formula = String();
  if (level >= 5) {
    for (Int32 i = 0; i < count; ++i) {
      SplineKnotData& k = s._knots[i];
      if (!hf->ReadBool(k.selected) || !hf->ReadVector(k.leftTangent) || !hf->ReadVector(k.rightTangent) ||
          !hf->ReadInt32(k.flags) || !hf->ReadInt32(k.interpolation))
        return false;
    }
    // Takes the single zero that WriteData puts after the knot group.
    Int32 unused = 0;
    if (!hf->ReadInt32(unused)) return false;
  }
  if (level >= 6) {
    // Levels 6 to 8 hold the custom range as a Bool, level 9 as an Int32; the older form becomes 0
    // or 1.
    if (level >= 9) {
      if (!hf->ReadInt32(s.customRange)) return false;
    } else {
      Bool custom = false;
      if (!hf->ReadBool(custom)) return false;
      s.customRange = custom ? 1 : 0;
    }
    for (Float64* v : {&s.xMin, &s.xMax, &s.yMin, &s.yMax, &s.xMin2, &s.xMax2, &s.yMin2, &s.yMax2}) {
      Float r = 0.0;
      if (!hf->ReadReal(r)) return false;
      *v = r;
    }
  }
  if (level >= 7)
    if (!hf->ReadBool(s.option1) || !hf->ReadBool(s.option2) || !hf->ReadBool(s.option3)) return false;
  if (level >= 8)
    if (!hf->ReadBool(s.legacyEvaluation)) return false;

  const Int32 version = hf->GetFileVersion();
  // This comes after the level 8 read so that it can override a stored false. File version 12605
  // forces the old evaluation and 12606 does not; a version of 0 decides nothing by itself, but a
  // value1000 of 0.5 still forces it.
  if ((version > 0 && version < kFirstBezierFileVersion) || s.value1000 < 1.0) s.legacyEvaluation = true;
  return true;
}

const CustomDataTypeHandlers& SplineDataTypeClass::GetHandlers() {
  // Built once on the first call and shared by every later caller.
  static const CustomDataTypeHandlers handlers{TYPE_ID,      &AllocData, &FreeData, &CopyData,
                                               &CompareData, &WriteData, &ReadData};
  return handlers;
}

}  // namespace scenedoc
