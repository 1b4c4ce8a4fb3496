// Spline data presets: n knots laid along a curve shape across the spline's rectangle.
#include <cmath>

#include "c4d_splinedata.h"

#include "c4d_geommath.h"

namespace scenedoc {

namespace {


// The order matters: ApplyPreset puts a lone knot at y 0 for the shapes before kInverseSquare and
// at y 1 from there on.
enum Shape : Int32 {
  kLinear,
  kLinearSegment,
  kSquare,
  kCube,
  kRoot,
  kInverseSquare,
  kSine,
  kCosine,
};

}  // namespace

// The slope is that of the curve in the unit square; the range widths then stretch the handle.
// Handles shrink as n grows: with n = 5, slope 2 and both ranges 0..1, the left tangent is (-0.05,
// -0.1) and the right one (0.05, 0.1). n must not be 0.
void SplineKnotData::SetDefaultTangents(Int32 interpolationKind, Float64 slope, Int32 n, Float64 x0, Float64 x1,
                                        Float64 y0, Float64 y1) {
  const Float64 s = 5.0 / Float64(n);
  interpolation = interpolationKind;
  if (slope == SPLINE_SLOPE_VERTICAL)
    leftTangent = Vector(0.0, -0.05 * s, 0.0);
  else
    leftTangent = Vector(-0.05 * s, -0.05 * s * slope, 0.0);
  leftTangent.x *= x1 - x0;
  leftTangent.y *= y1 - y0;
  leftTangent.z = 0.0;
  rightTangent = -leftTangent;
}

// With n <= 0 the knots already present are laid out again, keeping their ids and flags; an empty
// spline then stays empty and the result is true.
Bool SplineData::ApplyPreset(Int32 n, Int32 shape) {
  if (!SetKnotCount(n)) return false;
  const Int64 c = _knots.GetCount();
  if (c == 1) {
    // Only reachable with n <= 0: a lone knot cannot be spread, it goes to the curve's start.
    _knots[0].position = shape < kInverseSquare ? Vector(0.0, 0.0, 0.0) : Vector(0.0, 1.0, 0.0);
    return true;
  }
  const Float64 w = xMax - xMin;
  const Float64 h = yMax - yMin;
  for (Int64 i = 0; i < c; ++i) {
    // At least two knots are left here, so the divisor is not 0. Five knots give u = 0, 0.25, 0.5,
    // 0.75 and 1.
    const Float64 u = Float64(i) / Float64(c - 1);
    Float64 f = u, slope = 1.0;
    Int32 kind = SPLINE_INTERPOLATION_BEZIER;
    switch (shape) {
      case kLinear:
      case kLinearSegment:
        slope = xMin == xMax ? 1.0 : h / w;
        if (shape == kLinearSegment) kind = SPLINE_INTERPOLATION_LINEAR;
        break;
      case kSquare:
        f = u * u, slope = 2.0 * u;
        break;
      case kCube:
        f = u * u * u, slope = 3.0 * u * u;
        break;
      case kRoot:
        // The derivative 0.5 / sqrt(u) would divide by zero at the first knot, so that one gets
        // the vertical marker. At u = 0.25, f is 0.5 and the slope 1.
        f = std::sqrt(u), slope = i == 0 ? SPLINE_SLOPE_VERTICAL : 0.5 / std::sqrt(u);
        break;
      case kInverseSquare:
        f = 1.0 - u * u, slope = -2.0 * u;
        break;
      case kSine:
        f = 0.5 + 0.5 * std::sin(2.0 * MATH_PI * u), slope = MATH_PI * std::cos(2.0 * MATH_PI * u);
        break;
      case kCosine:
        f = std::fabs(std::cos(MATH_PI * u));
        // The absolute value flips the sign of the derivative at u = 0.5: the slope is about -2.22
        // at 0.25 and 2.22 at 0.75.
        slope = u < 0.5 ? -MATH_PI * std::sin(MATH_PI * u) : MATH_PI * std::sin(MATH_PI * u);
        break;
      default:
        break;
    }
    SplineKnotData& k = _knots[i];
    k.position = Vector(xMin + w * u, yMin + h * f, 0.0);
    k.SetDefaultTangents(kind, slope, Int32(c), xMin, xMax, yMin, yMax);
    if (shape == kCosine && (c % 2) == 1 && i == c / 2) {
      // The middle of an odd count is the corner where the curve touches 0.
      const Float64 ty = 0.05 * MATH_PI * std::sin(MATH_PI * u) * h;
      k.interpolation = SPLINE_INTERPOLATION_BEZIER;
      // Both handles point upwards to form the corner, replacing the opposed pair from
      // SetDefaultTangents, which would run straight through the knot.
      k.leftTangent = Vector(-0.05 * w, ty, 0.0);
      k.rightTangent = Vector(0.05 * w, ty, 0.0);
    }
  }
  return true;
}

Bool SplineData::SetLinearKnots(Int32 n) { return ApplyPreset(n, kLinear); }
// Same knot positions as SetLinearKnots, but Evaluate does not read the tangents of linear
// segments.
Bool SplineData::SetLinearSegmentKnots(Int32 n) { return ApplyPreset(n, kLinearSegment); }
Bool SplineData::SetSquareKnots(Int32 n) { return ApplyPreset(n, kSquare); }
Bool SplineData::SetCubeKnots(Int32 n) { return ApplyPreset(n, kCube); }
Bool SplineData::SetRootKnots(Int32 n) { return ApplyPreset(n, kRoot); }
Bool SplineData::SetInverseSquareKnots(Int32 n) { return ApplyPreset(n, kInverseSquare); }
Bool SplineData::SetSineKnots(Int32 n) { return ApplyPreset(n, kSine); }
Bool SplineData::SetCosineKnots(Int32 n) { return ApplyPreset(n, kCosine); }

}  // namespace scenedoc
