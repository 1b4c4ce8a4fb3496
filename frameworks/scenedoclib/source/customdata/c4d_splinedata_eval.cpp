// Spline curve arithmetic: value and slope at an x, the Bezier parameter of an x, and knot
// insertion on the curve (optionally splitting the segment so the curve keeps its shape).
#include <cmath>

#include "c4d_splinedata.h"

namespace scenedoc {

namespace {

constexpr Int32 kBisectionSteps = 20;
// Width of the last bracket of the bisection.
constexpr Float64 kSolverResolution = 1.0 / Float64(1 << (kBisectionSteps - 1));

// The root in 0..1 of a t^3 + b t^2 + c t + d by twenty halvings; d gives the sign of the cubic
// at 0, so the bracket follows the sign change.
Float64 SolveCubicByBisection(Float64 a, Float64 b, Float64 c, Float64 d) {
  Float64 lo = 0.0, hi = 1.0, m = 0.5;
  for (Int32 i = 0; i < kBisectionSteps; ++i) {
    m = 0.5 * (lo + hi);
    const Float64 v = ((a * m + b) * m + c) * m + d;
    if (d < 0.0 ? v > 0.0 : v < 0.0)
      hi = m;
    else
      lo = m;
  }
  return m;
}

}  // namespace

Float64 SolveBezierParameter(Float64 x, Float64 x0, Float64 x3, Float64 d0, Float64 d3) {
  Float64 xc = x;
  if (x < x0) xc = x0;
  if (x > x3) xc = x3;
  if (x0 >= xc) return 0.0;
  if (x >= x3) return 1.0;
  const Float64 a = 2.0 * (x0 - x3) + d0 - d3;
  const Float64 b = d3 - 2.0 * d0 - 3.0 * (x0 - x3);
  return SolveCubicByBisection(a, b, d0, x0 - x);
}

Vector SplineData::Evaluate(Float64 x, Bool slope) const {
  const Int64 count = _knots.GetCount();
  if (count == 0) return Vector(x, 0.0, 0.0);
  const SplineKnotData& first = _knots[0];
  const SplineKnotData& last = _knots[count - 1];
  if (x < first.position.x) return slope ? Vector() : first.position;
  if (x >= last.position.x) return slope ? Vector() : last.position;

  Int64 i = 0;
  while (i < count - 1 && !(_knots[i].position.x <= x && x < _knots[i + 1].position.x)) ++i;
  if (i >= count - 1) return first.position;  // unsorted or NaN: no segment holds x

  if (legacyEvaluation || _knots[i].interpolation == SPLINE_INTERPOLATION_CUBIC) return EvaluateCubic(x, slope);

  const Vector& P = _knots[i].position;
  const Vector& Q = _knots[i + 1].position;
  if (_knots[i].interpolation != SPLINE_INTERPOLATION_BEZIER) {
    // A straight segment: its slope is the rise over the run, so that knots inserted on it get
    // tangents along the line.
    if (P.x == Q.x) return Vector(x, slope ? 0.0 : P.y, 0.0);
    if (slope) return Vector(x, (Q.y - P.y) / (Q.x - P.x), 0.0);
    return Vector(x, P.y + (Q.y - P.y) * (x - P.x) / (Q.x - P.x), 0.0);
  }

  Float64 f = _knots[i].rightTangent.x, g = _knots[i].rightTangent.y;
  Float64 m = _knots[i + 1].leftTangent.x, o = _knots[i + 1].leftTangent.y;
  const Float64 w = Q.x - P.x;
  if (w < f - m) {
    // Handles longer than the segment would fold the curve back: shorten them in proportion.
    const Float64 f1 = w < f ? w : f;
    const Float64 m1 = w < m ? w : m;
    const Float64 v = w / (f1 - m1);
    g = (w < f ? g * w / f : g) * v;
    o = (w < m ? o * w / m : o) * v;
    f = f1 * v;
    m = m1 * v;
  }
  const Float64 t = SolveBezierParameter(x, P.x, Q.x, 4.0 * f, 4.0 * m);
  const Float64 t2 = t * t, t3 = t2 * t;
  if (!slope) {
    const Float64 y = ((t3 - 2.0 * t2 + t) * g - (t3 - t2) * o) * 4.0 + (2.0 * t3 - 3.0 * t2 + 1.0) * P.y +
                      (3.0 * t2 - 2.0 * t3) * Q.y;
    return Vector(x, y, 0.0);
  }
  const Float64 a = 3.0 * t2 - 4.0 * t + 1.0;
  const Float64 b = 3.0 * t2 - 2.0 * t;
  const Float64 c = 6.0 * (t2 - t);
  const Float64 h = (a * f - b * m) * 4.0 + (P.x - Q.x) * c;
  const Float64 s = h == 0.0 ? 0.0 : ((a * g - b * o) * 4.0 + (P.y - Q.y) * c) / h;
  return Vector(x, s, 0.0);
}

Vector SplineData::EvaluateCubic(Float64 x, Bool slope) const {
  const Int64 count = _knots.GetCount();
  if (count == 0) return Vector(x, 0.0, 0.0);
  const SplineKnotData& first = _knots[0];
  const SplineKnotData& last = _knots[count - 1];
  if (x <= first.position.x) return slope ? Vector(-0.1, 0.0, 0.0) : first.position;
  if (x >= last.position.x) return slope ? Vector(-0.1, 0.0, 0.0) : last.position;
  // A NaN x passes both tests above; with a single knot there is no segment to search.
  if (count < 2) return Vector(x, 0.0, 0.0);

  Int64 lo = 0, hi = count - 2, mid = 0;
  for (;;) {
    mid = (lo + hi) / 2;
    if (x < _knots[mid].position.x) {
      if (lo == hi) return Vector(x, 0.0, 0.0);
      hi = mid;
    } else if (x > _knots[mid + 1].position.x) {
      if (lo == hi) return Vector(x, 0.0, 0.0);
      lo = mid + 1;
    } else {
      break;
    }
  }

  const Float64 x0 = _knots[mid].position.x, x1 = _knots[mid + 1].position.x;
  Float64 t;
  if (x0 == x1) {
    t = x < x0 ? 0.0 : 1.0;
  } else {
    t = (x - x0) / (x1 - x0);
    if (t < 0.0) t = 0.0;
    if (t > 1.0) t = 1.0;
  }
  const Float64 p0 = _knots[mid > 0 ? mid - 1 : mid].position.y;
  const Float64 p1 = _knots[mid].position.y;
  const Float64 p2 = _knots[mid + 1].position.y;
  const Float64 p3 = _knots[mid + 2 < count ? mid + 2 : mid + 1].position.y;
  const Float64 A = 1.5 * p1 - 0.5 * p0 - 1.5 * p2 + 0.5 * p3;
  const Float64 B = p0 - 2.5 * p1 + 2.0 * p2 - 0.5 * p3;
  const Float64 C = 0.5 * p2 - 0.5 * p0;
  if (slope) return Vector(x, (3.0 * A * t + 2.0 * B) * t + C, 0.0);
  return Vector(x, ((A * t + B) * t + C) * t + p1, 0.0);
}

void SplineKnotData::SplitSegment(SplineData& spline, Int32 previous, Int32 next, Int32 n, Float64 y) {
  if (next >= n) return;
  SplineKnotData* P = spline.GetKnot(previous);
  SplineKnotData* Q = spline.GetKnot(next);
  if (!P || !Q || P == this || Q == this) return;

  const Float64 h = SolveBezierParameter(position.x, P->position.x, Q->position.x, 4.0 * P->rightTangent.x,
                                         4.0 * Q->leftTangent.x);
  const Float64 l = 1.0 - h;
  const Vector f = P->rightTangent;
  const Vector g = Q->leftTangent;
  const Float64 a = 3.0 * h * h - 4.0 * h + 1.0;
  const Float64 b = 2.0 * h - 3.0 * h * h;
  const Float64 c = 6.0 * (h * h - h);
  const Vector d(((f.x * a + g.x * b) * 4.0 + (P->position.x - Q->position.x) * c) / 4.0,
                 ((f.y * a + g.y * b) * 4.0 + (P->position.y - Q->position.y) * c) / 4.0,
                 ((f.z * a + g.z * b) * 4.0 + (P->position.z - Q->position.z) * c) / 4.0);
  P->rightTangent *= h;
  Q->leftTangent *= l;
  leftTangent = -d * h;
  rightTangent = d * l;
  position.y = y;
  flags |= SPLINE_KNOT_SPLIT_TANGENTS;
  // A split in the middle leaves both tangents of equal length, so they stay mirrored. The solver
  // returns a bisection midpoint, never exactly 0.5: its resolution is the tolerance.
  if (std::fabs(h - 0.5) > kSolverResolution) flags |= SPLINE_KNOT_INDEPENDENT_TANGENTS;
}

Int32 SplineData::InsertKnot(Float64 x, Float64 y, Int32 flags) {
  // NaN falls to the minimum as well: a NaN knot could never be placed or found again.
  if (!(x >= xMin)) x = xMin;
  if (x > xMax) x = xMax;
  if (!(y >= yMin)) y = yMin;
  if (y > yMax) y = yMax;

  SplineKnotData knot;
  knot.position = Vector(x, y, 0.0);
  knot.flags = Int32(UInt32(NextKnotId()) << SPLINE_KNOT_ID_SHIFT) | (flags & SPLINE_KNOT_LOW_FLAGS);
  knot.selected = false;
  const Float64 s = Evaluate(x, true).y;

  const Int64 count = _knots.GetCount();
  if (count == 0) {
    knot.leftTangent = s == SPLINE_SLOPE_VERTICAL ? Vector(0.0, -0.25, 0.0) : Vector(-0.25, -0.25 * s, 0.0);
    knot.leftTangent.x *= xMax - xMin;
    knot.leftTangent.y *= xMax - xMin;
    knot.leftTangent.z = 0.0;
    knot.rightTangent = -knot.leftTangent;
    knot.interpolation = SPLINE_INTERPOLATION_BEZIER;
    _knots.Append(knot);
    return 0;
  }

  Int64 k = 0;
  while (k < count && !(_knots[k].position.x > x)) ++k;
  const Int32 kind = k < count ? _knots[k > 0 ? k - 1 : 0].interpolation : _knots[count - 1].interpolation;
  // Both tangent components scale with the x extent.
  knot.SetDefaultTangents(kind, s, Int32(count + 1), xMin, xMax, xMin, xMax);
  const Bool added = k < count ? _knots.Insert(k, knot) : _knots.Append(knot);

  if (added && (flags & SPLINE_INSERT_SPLIT_SEGMENT) && k > 0 && k < count) {
    const Float64 v = Evaluate(x, false).y;
    _knots[k].SplitSegment(*this, Int32(k - 1), Int32(k + 1), Int32(count + 1), v);
  }
  return Int32(k);
}

}  // namespace scenedoc
