// The value of a curve at a time: segment search with a two-index cache, linear, step and spline
// segments, and the tangents a key's bits make of its stored ones.
#include "c4d_ccurve.h"
#include "c4d_ckey.h"
#include "c4d_debug.h"
#include "c4d_splinedata.h"
#include "c4d_system.h"

namespace scenedoc {

namespace {

// A missing key reads as time 0, so GetValue can take both segment times before it has tested
// either key.
Float Seconds(const CKey* key) { return key ? key->GetTime().Get() : 0.0; }

}  // namespace

// The search uses time while comparisons and evaluation use x, so both must name the same moment.
// A curve without keys gives 0; before the first key and after the last the nearest key's value
// holds.
Float CCurve::GetValue(const BaseTime& time, Float x, CurveEvalCache* cache) const {
  Int32 c0 = cache ? cache->first : -1;
  Int32 c1 = cache ? cache->second : -1;
  const CKey* k0 = nullptr;
  const CKey* k1 = nullptr;
  Float t0 = 0.0, t1 = 0.0;
  Bool search = c0 == -1 && c1 == -1;
  if (!search) {
    k0 = GetKey(c0);
    k1 = GetKey(c1);
    t0 = Seconds(k0);
    t1 = Seconds(k1);
    if (t0 > x) {
      search = true;
    } else if (!(x < t1)) {
      // Sequential evaluation steps on to the next segment without a search.
      c0 = c1;
      // With keys at 0, 1 and 2 s and the cache at (0, 1), x = 1.5 moves the pair to (1, 2) and
      // needs no search.
      c1 = c1 + 1;
      k0 = k1;
      t0 = t1;
      k1 = GetKey(c1);
      // Past the last key t1 keeps the old end time, which x has already reached, so the test
      // below forces a search.
      if (k1) t1 = Seconds(k1);
      search = !(x < t1);
    }
  }
  if (search) {
    // Null means that the time lies before the first key or that there are no keys; index 0 then
    // serves as the segment start.
    k0 = FindKey(time, &c0, KeyMatchMode::AtOrBefore);
    if (!k0) {
      c0 = 0;
      k0 = GetKey(0);
    }
    c1 = c0 + 1;
    k1 = GetKey(c1);
    t0 = Seconds(k0);
    t1 = Seconds(k1);
  }
  Float value = 0.0;
  if (k0 && !k1)
    value = k0->GetValue();
  else if (k0)
    value = EvalSegment(k0, k1, c0, c1, x, t0, t1);
  if (cache) {
    cache->first = c0;
    cache->second = c1;
  }
  return value;
}

Float CCurve::EvalSegment(const CKey* a, const CKey* b, Int32 ia, Int32 ib, Float x, Float ta, Float tb) const {
  // Equal times return here, so the linear case never divides by zero.
  if (ta == tb || x <= ta) return a->GetValue();
  if (x >= tb) return b->GetValue();
  const Float va = a->GetValue(), vb = b->GetValue();
  switch (a->GetInterpolation()) {
    case KEY_INTERPOLATION_SPLINE: {
      const KeyTangents from = GetTangents(ia);
      const KeyTangents to = GetTangents(ib);
      return EvalSplineSegment(x, ta, tb, va, vb, from.valueRight, to.valueLeft, from.timeRight, to.timeLeft, false);
    }
    // From 10 at 0 s to 20 at 2 s, x = 0.5 gives 10 + 10 * 0.5 / 2 = 12.5.
    case KEY_INTERPOLATION_LINEAR: return va + (vb - va) * (x - ta) / (tb - ta);
    case KEY_INTERPOLATION_STEP: return va;
    default: return 0.0;
  }
}

Float CCurve::EvalSplineSegment(Float x, Float ta, Float tb, Float va, Float vb, Float a, Float b, Float r, Float s,
                                Bool slope) {
  if (ta == tb || x <= ta) return slope ? (r != 0.0 ? a / r : 0.0) : va;
  if (x >= tb) return slope ? (s != 0.0 ? b / s : 0.0) : vb;
  // Handles that together reach past the segment would fold the curve back in time.
  const Float length = tb - ta;
  // A left handle's time offset s is negative, so r - s is the combined reach. For length 1, r =
  // 0.8 and s = -0.4 it is 1.2, and all four offsets shrink by 1 / 1.2, which keeps both slopes.
  if (r - s > length) {
    if (r > length) {
      const Float f = length / r;
      a *= f;
      r *= f;
    }
    if (s > length) {
      const Float f = length / s;
      b *= f;
      s *= f;
    }
    const Float f = length / (r - s);
    a *= f;
    r *= f;
    b *= f;
    s *= f;
  }
  // Time is itself a cubic in u, so u is solved for x first and the value is taken at that u.
  // Offsets are quarters of the end derivatives, hence the factor 4.
  const Float u = SolveBezierParameter(x, ta, tb, 4.0 * r, 4.0 * s);
  const Float u2 = u * u, u3 = u2 * u;
  if (!slope) {
    const Float h00 = 2.0 * u3 - 3.0 * u2 + 1.0, h01 = 3.0 * u2 - 2.0 * u3;
    const Float h10 = u3 - 2.0 * u2 + u, h11 = u3 - u2;
    return h00 * va + h01 * vb + 4.0 * (h10 * a - h11 * b);
  }
  // The slope is the value's derivative by u over the time's derivative by u.
  const Float dt = (ta - tb) * 6.0 * (u2 - u) + 4.0 * ((3.0 * u2 - 4.0 * u + 1.0) * r - (3.0 * u2 - 2.0 * u) * s);
  const Float dv = (va - vb) * 6.0 * (u2 - u) + 4.0 * ((3.0 * u2 - 4.0 * u + 1.0) * a - (3.0 * u2 - 2.0 * u) * b);
  return dt != 0.0 ? dv / dt : 0.0;
}

// Works on a copy, so the key's stored tangents stay as they are. The order matters: each rule
// takes the result of the one before it.
KeyTangents CCurve::GetTangents(Int32 index) const {
  KeyTangents out;
  const CKey* key = GetKey(index);
  if (!key) {
    SCENEDOC_DEBUGSTOP("c4d_ccurve");
    return out;
  }
  const Int32 last = GetKeyCount() - 1;
  StoredTangents t{key->GetValueLeft(), key->GetValueRight(), key->GetTimeLeft(), key->GetTimeRight()};
  if (key->GetNodeBit(KEYBIT_AUTO)) {
    t = ComputeAutoTangents(index);
    if (index == 0 || index == last) t.valueLeft = t.valueRight = 0.0;
  }
  if (key->GetNodeBit(KEYBIT_OVERSHOOT)) LimitOvershoot(index, t);
  if (key->GetNodeBit(KEYBIT_CLAMP)) {
    // These are the direct neighbours, skipped keys included, whereas the helpers for the other
    // bits look for unskipped ones.
    const CKey* p = GetKey(index - 1);
    const CKey* n = GetKey(index + 1);
    const Float v = key->GetValue();
    const Bool flat = index == 0 || index == last ||
                      (p && n && ((v < p->GetValue() && v < n->GetValue()) || (v > p->GetValue() && v > n->GetValue()))) ||
                      (p && DoublesNearlyEqual(p->GetValue(), v)) || (n && DoublesNearlyEqual(v, n->GetValue()));
    if (flat) t.valueLeft = t.valueRight = 0.0;
  }
  if (key->GetNodeBit(KEYBIT_AUTOLENGTH)) ApplyAutoLength(index, t);
  out.valueLeft = t.valueLeft;
  out.valueRight = t.valueRight;
  out.timeLeft = t.timeLeft.Get();
  out.timeRight = t.timeRight.Get();
  return out;
}

}  // namespace scenedoc
