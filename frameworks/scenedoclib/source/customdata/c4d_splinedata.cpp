// Spline data: lifetime, knot access and the editing operations on the knot set.
#include "c4d_splinedata.h"

#include <utility>

#include "c4d_memory.h"

namespace scenedoc {

// Tangents and interpolation are left out, so knots that differ only there count as equal.
// SortKnots finds its tracked knot with this test.
Bool SplineKnotData::Equals(const SplineKnotData& a, const SplineKnotData& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.position.z == b.position.z &&
         a.flags == b.flags && a.selected == b.selected;
}

SplineData* SplineData::Alloc() { return NewObj<SplineData>(); }

void SplineData::Free(SplineData*& data) {
  if (!data) return;
  data->Clear();
  DeleteObj(data);
}

// Both ranges start as 0..1, and customRange = 0 makes GetRange return false until SetRange is
// called.
void SplineData::Init() {
  _knots.Flush();
  value1000 = 1.0;
  xMin = 0.0, yMin = 0.0, xMax = 1.0, yMax = 1.0;
  xStep = 0.1, yStep = 0.1;
  xMin2 = 0.0, yMin2 = 0.0, xMax2 = 1.0, yMax2 = 1.0;
  option1 = option2 = option3 = false;
  customRange = 0;
  formula = String("sin(x * pi)");
  legacyEvaluation = false;
}

// Releases only the knots and the formula; ranges, options and the other values stay.
void SplineData::Clear() {
  _knots.Free();
  formula = String();
}

// The pointer leads into the array itself: do not keep it across calls that resize the knot set,
// and after a sort it may show a different knot.
SplineKnotData* SplineData::GetKnot(Int32 i) { return _knots.IsInside(i) ? &_knots[i] : nullptr; }

const SplineKnotData* SplineData::GetKnot(Int32 i) const { return _knots.IsInside(i) ? &_knots[i] : nullptr; }

Bool SplineData::SetKnot(Int32 i, const SplineKnotData& knot) {
  if (!_knots.IsInside(i)) return false;
  SplineKnotData& k = _knots[i];
  k = knot;
  // The left tangent may not point right, nor the right one left: a left x of 0.2 is stored as 0.
  // The knot is not moved to its place by x; that is left to SortKnots.
  if (k.leftTangent.x > 0.0) k.leftTangent.x = 0.0;
  if (k.rightTangent.x < 0.0) k.rightTangent.x = 0.0;
  return true;
}

// Takes over the whole knot, including the flags that carry the id, so both knots have the same id
// afterwards.
void SplineData::CopyKnot(Int32 i, Int32 j) {
  if (_knots.IsInside(i) && _knots.IsInside(j)) _knots[j] = _knots[i];
}

Bool SplineData::DeleteKnot(Int32 i) {
  if (!_knots.IsInside(i)) return true;
  // The last knot is handled apart, because the lines that fix the ends need at least one knot
  // left.
  if (_knots.GetCount() == 1) {
    _knots.Free();
    return true;
  }
  _knots.Remove(i);
  // The curve keeps spanning the whole unit range.
  _knots[0].position.x = 0.0;
  // With knots at 0, 0.4 and 1, deleting the first moves 0.4 to 0. When a single knot remains it
  // is both first and last, and this later line puts it at 1.
  _knots[_knots.GetCount() - 1].position.x = 1.0;
  return true;
}

void SplineData::DeleteAllKnots() { _knots.Free(); }

// Sorts by x and updates tracked to the new index of the knot it named; an index outside the set
// is left as it is.
void SplineData::SortKnots(Int32& tracked) {
  const Int64 count = _knots.GetCount();
  if (count <= 2) return;
  const Bool track = _knots.IsInside(tracked);
  SplineKnotData remembered;
  // A copy is needed, since after sorting the index may name another knot.
  if (track) remembered = _knots[tracked];

  // Shell sort with the gap sequence 1, 4, 13, 40, ...
  Int64 gap = 1;
  // For 100 knots the limit is 11, so the gap grows from 4 to 13 and the passes use 13, 4 and 1.
  // Below 9 knots only gap 1 runs, a plain insertion sort.
  if (count / 9 >= 1) {
    gap = 4;
    while (gap <= count / 9) gap = 3 * gap + 1;
  }
  SplineKnotData* k = _knots.GetData();
  for (; gap >= 1; gap /= 3) {
    for (Int64 i = gap; i < count; ++i) {
      const SplineKnotData moving = k[i];
      Int64 j = i;
      while (j >= gap && k[j - gap].position.x > moving.position.x) {
        k[j] = k[j - gap];
        j -= gap;
      }
      k[j] = moving;
    }
  }

  if (!track) return;
  for (Int64 i = 0; i < count; ++i) {
    // The first knot that matches wins, so among equal knots tracked may end on a twin.
    if (SplineKnotData::Equals(k[i], remembered)) {
      tracked = Int32(i);
      return;
    }
  }
}

Int32 SplineData::GetSelectedCount() const {
  Int32 n = 0;
  for (Int64 i = 0; i < _knots.GetCount(); ++i)
    if (_knots[i].selected) ++n;
  return n;
}

void SplineData::SelectAll() {
  for (Int64 i = 0; i < _knots.GetCount(); ++i) _knots[i].selected = true;
}

Bool SplineData::SetKnotLowFlags(Int32 i, Int32 value) {
  // Only the low flag bits are cleared, but value is not masked: it must hold low flag bits only,
  // or it would change the id kept in the upper bits.
  auto apply = [value](SplineKnotData& k) { k.flags = (k.flags & ~SPLINE_KNOT_LOW_FLAGS) | value; };
  if (i == -1) {
    for (Int64 j = 0; j < _knots.GetCount(); ++j) apply(_knots[j]);
    return true;
  }
  if (!_knots.IsInside(i)) return false;
  apply(_knots[i]);
  return true;
}

// One above the largest id in use; gaps are not filled. Ids 1, 2 and 5 give 6, and an empty set
// gives 1.
Int32 SplineData::NextKnotId() const {
  Int32 largest = 0;
  for (Int64 i = 0; i < _knots.GetCount(); ++i)
    if (_knots[i].GetId() > largest) largest = _knots[i].GetId();
  return largest + 1;
}

// A count of 1 is raised to 2, and 0 or less returns true with the knots unchanged. Otherwise the
// old knots are replaced by zeroed ones, all at position 0, so the caller has to place them.
Bool SplineData::SetKnotCount(Int32 n) {
  if (n == 1) n = 2;
  if (n <= 0) return true;
  if (!_knots.ResetZeroed(n)) return false;
  // Ids run from 1 to n. The shift is done unsigned, as a large id could overflow a signed value.
  for (Int32 i = 0; i < n; ++i) _knots[i].flags = Int32(UInt32(i + 1) << SPLINE_KNOT_ID_SHIFT);
  return true;
}

// Mirrors about the middle of the knots' own height, not of yMin..yMax. With heights from 0.2 to
// 0.8, a knot at 0.3 moves to 0.7 and the extent stays the same. Tangents are relative to their
// knot, so only their sign changes.
void SplineData::FlipVertical() {
  const Int64 count = _knots.GetCount();
  if (count == 0) return;
  Float64 lo = _knots[0].position.y, hi = lo;
  for (Int64 i = 1; i < count; ++i) {
    const Float64 y = _knots[i].position.y;
    if (y < lo) lo = y;
    if (y > hi) hi = y;
  }
  for (Int64 i = 0; i < count; ++i) {
    SplineKnotData& k = _knots[i];
    k.position.y = lo + hi - k.position.y;
    k.leftTangent.y = -k.leftTangent.y;
    k.rightTangent.y = -k.rightTangent.y;
  }
}

void SplineData::FlipHorizontal() {
  const Int64 count = _knots.GetCount();
  if (count == 0) return;
  const Float64 last = _knots[count - 1].position.x;
  for (Int64 i = 0; i < count; ++i) {
    SplineKnotData& k = _knots[i];
    // Mirrored from the last knot's x: 0, 0.3 and 1 become 1, 0.7 and 0, then limited to
    // xMin..xMax.
    Float64 x = i == count - 1 ? 0.0 : last - k.position.x;
    if (x < xMin) x = xMin;
    if (x > xMax) x = xMax;
    k.position.x = x;
    // Mirroring turns the left side into the right one. Swapping and negating x keeps left at or
    // below 0 and right at or above 0: x of -0.1 and 0.2 become -0.2 and 0.1.
    std::swap(k.leftTangent, k.rightTangent);
    k.leftTangent.x = -k.leftTangent.x;
    k.rightTangent.x = -k.rightTangent.x;
  }
  // The mirrored knots run from high x to low, so reversing them restores ascending order without
  // a sort.
  for (Int64 i = 0, j = count - 1; i < j; ++i, --j) std::swap(_knots[i], _knots[j]);
}

void SplineData::SetAllToMaximum() {
  for (Int64 i = 0; i < _knots.GetCount(); ++i) {
    _knots[i].position.y = yMax;
    // Without level tangents the curve could still bend between knots of equal height.
    _knots[i].leftTangent.y = 0.0;
    _knots[i].rightTangent.y = 0.0;
  }
}

void SplineData::SetAllToMinimum() {
  for (Int64 i = 0; i < _knots.GetCount(); ++i) {
    _knots[i].position.y = yMin;
    _knots[i].leftTangent.y = 0.0;
    _knots[i].rightTangent.y = 0.0;
  }
}

Bool SplineData::SetTangentMode(Int32 mode, Bool allKnots) {
  for (Int64 i = 0; i < _knots.GetCount(); ++i) {
    SplineKnotData& k = _knots[i];
    if ((!allKnots && !k.selected) || k.TangentsLocked()) continue;
    // Kept because the next line overwrites it; modes 1 and 2 clear the opposite tangent only if
    // the knot's interpolation was not 0 before.
    const Int32 previous = k.interpolation;
    k.interpolation = SPLINE_INTERPOLATION_BEZIER;
    switch (mode) {
      case 1:
        k.flags |= SPLINE_KNOT_INDEPENDENT_TANGENTS;
        k.leftTangent.y = 0.0;
        if (previous != 0) k.rightTangent.x = k.rightTangent.y = 0.0;
        break;
      case 2:
        k.flags |= SPLINE_KNOT_INDEPENDENT_TANGENTS;
        k.rightTangent.y = 0.0;
        if (previous != 0) k.leftTangent.x = k.leftTangent.y = 0.0;
        break;
      case 3:
        k.leftTangent.y = k.rightTangent.y = 0.0;
        break;
      case 4:
        k.leftTangent.x = k.leftTangent.y = 0.0;
        k.rightTangent.x = k.rightTangent.y = 0.0;
        break;
      case 5:
        // The right tangent leads: (0.2, 0.1) on the right gives (-0.2, -0.1) on the left.
        k.leftTangent = -k.rightTangent;
        break;
      // An unknown mode still leaves the knot set to Bezier interpolation.
      default:
        break;
    }
  }
  return true;
}

// Clears y or else x of both tangents and, unlike SetTangentMode, keeps the interpolation. Knots
// with locked tangents are skipped even when allKnots is set.
Bool SplineData::ZeroTangentComponents(Bool zeroY, Bool allKnots) {
  for (Int64 i = 0; i < _knots.GetCount(); ++i) {
    SplineKnotData& k = _knots[i];
    if ((!allKnots && !k.selected) || k.TangentsLocked()) continue;
    if (zeroY) {
      k.leftTangent.y = k.rightTangent.y = 0.0;
    } else {
      k.leftTangent.x = k.rightTangent.x = 0.0;
    }
  }
  return true;
}

// The outputs are filled in either case; the result only tells whether a custom range is set.
Bool SplineData::GetRange(Float64& outXMin, Float64& outXMax, Float64& outXStep, Float64& outYMin, Float64& outYMax,
                          Float64& outYStep) const {
  outXMin = xMin, outXMax = xMax, outXStep = xStep;
  outYMin = yMin, outYMax = yMax, outYStep = yStep;
  return customRange != 0;
}

// The values are stored as given and no knot is moved. Later FlipHorizontal limits x to this
// range, and SetAllToMaximum and SetAllToMinimum take their heights from it.
void SplineData::SetRange(Float64 newXMin, Float64 newXMax, Float64 newXStep, Float64 newYMin, Float64 newYMax,
                          Float64 newYStep) {
  xMin = newXMin, xMax = newXMax, xStep = newXStep;
  yMin = newYMin, yMax = newYMax, yStep = newYStep;
  customRange = 1;
}

void SplineData::CopyFrom(const SplineData& source) {
  if (&source == this) return;
  // A failed copy leaves this spline without knots; the values below are still taken over.
  _knots.CopyFrom(source._knots);
  // Members are taken over one by one, so a new member has to be added here as well.
  value1000 = source.value1000;
  xMin = source.xMin, yMin = source.yMin, xMax = source.xMax, yMax = source.yMax;
  xStep = source.xStep, yStep = source.yStep;
  xMin2 = source.xMin2, yMin2 = source.yMin2, xMax2 = source.xMax2, yMax2 = source.yMax2;
  option1 = source.option1, option2 = source.option2, option3 = source.option3;
  customRange = source.customRange;
  formula = source.formula;
  legacyEvaluation = source.legacyEvaluation;
}

// The result only tells whether there was a destination; a failed knot copy shows as a destination
// without knots.
Bool SplineData::CopyTo(SplineData* destination) const {
  if (!destination) return false;
  destination->CopyFrom(*this);
  return true;
}

}  // namespace scenedoc
