// Gradient rendering: render knots, colour evaluation along the gradient and reordering by index.
#include <cmath>

#include "c4d_geommath.h"
#include "c4d_gradient.h"

namespace scenedoc {

namespace {

// (v - p) / (q - p) limited to 0..1; a step at p when the range is empty.
Float64 Ramp(Float64 p, Float64 q, Float64 v) {
  // Also decides bias 1 in Evaluate: Ramp(1, 1, 1) gives 1 here instead of dividing zero by zero.
  if (p == q) return p > v ? 0.0 : 1.0;
  const Float64 r = (v - p) / (q - p);
  if (r < 0.0) return 0.0;
  if (r > 1.0) return 1.0;
  return r;
}

Float64 Smoothstep(Float64 u) {
  if (u < 0.0) return 0.0;
  if (u >= 1.0) return 1.0;
  return (3.0 - 2.0 * u) * u * u;
}

// Passes through p1 at u = 0 and p2 at u = 1, while p0 and p3 only shape the slopes. It can leave
// the range of its inputs: 0, 1, 1, 0 at u = 0.5 gives 1.125, which is why Evaluate limits the
// cubic result.
Float64 CatmullRom(Float64 p0, Float64 p1, Float64 p2, Float64 p3, Float64 u) {
  const Float64 a = 1.5 * p1 - 0.5 * p0 - 1.5 * p2 + 0.5 * p3;
  const Float64 b = p0 - 2.5 * p1 + 2.0 * p2 - 0.5 * p3;
  const Float64 c = 0.5 * p2 - 0.5 * p0;
  return ((a * u + b) * u + c) * u + p1;
}

// e - 1, so that log(1 + t * kEMinusOne) runs from 0 at t = 0 to 1 at t = 1.
constexpr Float64 kEMinusOne = 1.7182819;

}  // namespace

Bool Gradient::PrepareRender() {
  if (_alpha && !_alpha->PrepareRender()) return false;
  // Starting at 1 means the cubic limit in Evaluate never cuts values within the normal 0..1
  // range, however dark the knots are.
  _peakValue = 1.0;
  const Int64 count = _knots.GetCount();
  if (!_renderKnots.Resize(count, GradientKnotData())) return false;
  for (Int64 i = 0; i < count; ++i) {
    const GradientKnotData& k = _knots[i];
    GradientKnotData& r = _renderKnots[i];
    r = k;
    // Alpha mode ignores the colour and puts the brightness in all three channels. Otherwise the
    // brightness is multiplied in, and the field is then set to 1 so it cannot count twice: colour
    // 0.5 at brightness 3 becomes 1.5 at brightness 1.
    r.col = _alphaMode ? Vector(k.brightness) : k.col * k.brightness;
    r.brightness = 1.0;
    r.index = Int32(i);
    for (Float64 c : {r.col.x, r.col.y, r.col.z})
      if (c > _peakValue) _peakValue = c;
  }
  if (count > 1) SortKnotsByPosition(_knots.GetData(), count);
  return true;
}

const GradientKnotData* Gradient::GetRenderKnot(Int32 i) const {
  return _renderKnots.IsInside(i) ? &_renderKnots[i] : nullptr;
}

Vector Gradient::Evaluate(Float64 x) const {
  const Vector empty = _alphaMode ? Vector(1.0, 1.0, 1.0) : Vector();
  const Int64 count = _knots.GetCount();
  if (count == 0) return empty;
  // Positions outside the knots take the end colours unchanged. A NaN fails both comparisons and
  // goes on to the search.
  if (x <= _knots[0].pos) return _knots[0].col;
  if (x >= _knots[count - 1].pos) return _knots[count - 1].col;

  Int64 lo = 0, hi = count - 1, seg = -1;
  // Halving search that relies on ascending positions. With knots at 0, 0.3, 0.6 and 1 and x =
  // 0.7, mid = 1 fails and moves lo to 2, where 0.6 <= 0.7 <= 1 gives segment 2. The pass limit
  // guarantees an end.
  for (Int32 pass = 0; pass < 40 && lo != hi; ++pass) {
    const Int64 mid = (lo + hi) / 2;
    if (mid < count - 1 && _knots[mid].pos <= x && x <= _knots[mid + 1].pos) {
      seg = mid;
      break;
    }
    if (_knots[mid].pos > x)
      hi = mid;
    else if (x > _knots[mid].pos)
      lo = mid + 1;
    else if (std::isnan(x))
      return empty;
  }
  // A single knot with a NaN x arrives here, because lo equals hi and the loop never runs.
  if (seg < 0) return _knots[0].col;

  const GradientKnotData& k = _knots[seg];
  const Vector& c1 = k.col;
  const Vector& c2 = _knots[seg + 1].col;
  const Float64 d = _knots[seg + 1].pos - k.pos;
  // Two knots at one position have no width to divide by, so the left colour is taken.
  if (d == 0.0) return c1;
  const Float64 t = (x - k.pos) / d;
  const Float64 b = k.bias;
  // Bends t so that the bias position lands on the halfway mix. With b = 0.25, t = 0.125 gives
  // 0.25, t = 0.25 gives 0.5 and t = 0.5 gives about 0.667.
  const Float64 u = b > t ? 0.5 * Ramp(0.0, b, t) : 0.5 + 0.5 * Ramp(b, 1.0, t);

  Vector r;
  switch (k.interpolation) {
    case GRADIENT_INTERPOLATION_CUBICKNOT: {
      // The first and last segments lack an outer neighbour, so their own end colour is used
      // twice.
      const Vector& c0 = _knots[seg > 0 ? seg - 1 : seg].col;
      const Vector& c3 = _knots[seg + 2 < count ? seg + 2 : seg + 1].col;
      r = Vector(CatmullRom(c0.x, c1.x, c2.x, c3.x, u), CatmullRom(c0.y, c1.y, c2.y, c3.y, u),
                 CatmullRom(c0.z, c1.z, c2.z, c3.z, u));
      // Overshoot beyond the brightest render colour is cut.
      if (r.x > _peakValue) r.x = _peakValue;
      if (r.y > _peakValue) r.y = _peakValue;
      if (r.z > _peakValue) r.z = _peakValue;
      break;
    }
    case GRADIENT_INTERPOLATION_SMOOTHKNOT: r = c1 + (c2 - c1) * Smoothstep(u); break;
    case GRADIENT_INTERPOLATION_LINEARKNOT: r = c1 + (c2 - c1) * u; break;
    case GRADIENT_INTERPOLATION_NONE: r = c1; break;
    // Both exponential kinds use t and so ignore the bias. At t = 0.5 this one has covered about
    // 0.62 of the way, and its mirror image below about 0.38.
    case GRADIENT_INTERPOLATION_EXP_UP: r = c1 + (c2 - c1) * std::log(1.0 + t * kEMinusOne); break;
    case GRADIENT_INTERPOLATION_EXP_DOWN:
      r = c1 + (c2 - c1) * (1.0 - std::log(1.0 + (1.0 - t) * kEMinusOne));
      break;
    // Holds the left colour up to the bias, then runs linearly to the right one: with b = 0.5, t =
    // 0.75 is halfway.
    case GRADIENT_INTERPOLATION_BLEND: r = t < b ? c1 : c1 + (c2 - c1) * Ramp(b, 1.0, t); break;
    default: break;  // kinds 1 and 4 are not rendered
  }
  if (r.x < 0.0) r.x = 0.0;
  if (r.y < 0.0) r.y = 0.0;
  if (r.z < 0.0) r.z = 0.0;
  return r;
}

Bool Gradient::ReorderByIndex() {
  const Int64 count = _knots.GetCount();
  if (count < 2) return true;
  if (!PrepareRender()) return false;
  for (Int64 i = 0; i < count; ++i) {
    GradientKnotData k = _knots[i];
    if (_alphaMode) k.col = Vector(1.0, 1.0, 1.0);
    // The index is used directly as an array position below, so a value outside 0..count - 1 has
    // to be skipped.
    if (k.index < 0 || k.index >= count) continue;
    GradientKnotData& target = _knots[k.index];
    target.col = k.col;
    target.brightness = _alphaMode ? k.brightness * RgbToHsv(k.col).z : k.brightness;
    target.pos = k.pos;
    target.bias = k.bias;
    target.interpolation = k.interpolation;
  }
  return true;
}

}  // namespace scenedoc
