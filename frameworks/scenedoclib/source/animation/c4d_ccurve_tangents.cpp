// Tangents derived from a key's neighbours: automatic tangents, the overshoot limit, automatic
// lengths, the shape-keeping key insertion and the document's default key settings.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "c4d_basedocument.h"
#include "c4d_ccurve.h"
#include "c4d_ckey.h"
#include "c4d_splinedata.h"

namespace scenedoc {

namespace {

// The single-precision 1.3 by which a handle may reach past a neighbour's value.
constexpr Float kOvershootReach = 1.2999999523162842;
// Quarter spans are kept as fractions over this denominator.
constexpr Float kFractionDenominator = 2500000.0;
// The slope that the automatic length compares a tangent with.
constexpr Float kAutoLengthGradient = 100000.0;
// A stored time offset this close to the quarter span is taken as unchanged.
constexpr Float kAutoLengthTolerance = 4e-7;

// A quarter second becomes 625000 / 2500000.
BaseTime FractionTime(Float seconds) { return BaseTime::FromFraction(seconds * kFractionDenominator, kFractionDenominator); }

// x lies strictly between 0 and m, on whichever side of 0 m is.
Bool StrictlyBetweenZeroAnd(Float x, Float m) { return m > 0.0 ? (x > 0.0 && x < m) : (x < 0.0 && x > m); }

}  // namespace

// The unskipped neighbours of a key and the quarter spans and gradients of the automatic length.
struct CCurve::Neighbours {
  // prev or next stays null when that side has no unskipped key; its span is then 0 and its
  // changed flag false.
  CKey* key = nullptr;
  CKey* prev = nullptr;
  CKey* next = nullptr;
  Float sl = 0.0, gl = 0.0, sr = 0.0, gr = 0.0;
  Bool changedLeft = false, changedRight = false;
};

// Collects what both automatic length methods need, reading the key's stored tangents and never
// changing them.
CCurve::Neighbours CCurve::GetNeighbours(Int32 index) const {
  Neighbours n;
  n.key = GetKey(index);
  if (!n.key) return n;
  n.prev = FindPrevUnskippedKey(index - 1);
  n.next = FindNextUnskippedKey(index + 1);
  const Float tk = n.key->GetTime().Get();
  if (n.prev) {
    // The left span is negative: with the previous key at 0 s and this one at 2 s it is -0.5.
    n.sl = (n.prev->GetTime().Get() - tk) * 0.25;
    // Gradient times span is the largest value offset allowed, here 100000 in size. The sign flip
    // below gives it the sign of the stored offset.
    n.gl = kAutoLengthGradient / n.sl;
    if (n.key->GetValueLeft() < 0.0) n.gl = -n.gl;
    n.changedLeft = std::fabs(n.sl - n.key->GetTimeLeft().Get()) > kAutoLengthTolerance;
  }
  if (n.next) {
    n.sr = (n.next->GetTime().Get() - tk) * 0.25;
    n.gr = kAutoLengthGradient / n.sr;
    if (n.key->GetValueRight() < 0.0) n.gr = -n.gr;
    n.changedRight = std::fabs(n.sr - n.key->GetTimeRight().Get()) > kAutoLengthTolerance;
  }
  // Joined tangents share one slope.
  if (!n.key->GetNodeBit(KEYBIT_BROKEN)) {
    // The side with the longer span gives its gradient to the other. With sr = 1 and sl = -0.5,
    // both gradients become 100000 for a non-negative right offset, so the left limit is -50000. A
    // missing side has span 0 and therefore never wins.
    if (n.sr > -n.sl)
      n.gl = n.gr;
    else
      n.gr = n.gl;
  }
  return n;
}

// The share of a in the two sizes: 1 and 3 give 0.25. Two zeros give 1, which avoids the division.
Float CCurve::TangentWeight(Float a, Float b) {
  const Float sum = std::fabs(a) + std::fabs(b);
  return sum == 0.0 ? 1.0 : std::fabs(a) / sum;
}

// Computes tangents from the unskipped neighbours without storing them. An invalid index, or a key
// with no such neighbour, yields zero offsets. Each branch first sets whole spans and value steps;
// the quarter and the left side's minus sign come at the end.
StoredTangents CCurve::ComputeAutoTangents(Int32 index) const {
  StoredTangents out;
  const CKey* k = GetKey(index);
  const CKey* p = FindPrevUnskippedKey(index - 1);
  const CKey* n = FindNextUnskippedKey(index + 1);
  if (!k) return out;
  const Float tk = k->GetTime().Get(), vk = k->GetValue();
  const Int32 mode = k->GetAutoTangentMode();
  const Bool perSide = k->GetNodeBit(KEYBIT_KEEPSLOPE);
  Float leftSpan = 0.0, rightSpan = 0.0, leftStep = 0.0, rightStep = 0.0;
  if (p && n) {
    const Float tp = p->GetTime().Get(), tn = n->GetTime().Get();
    const Float dtl = tk - tp, dtr = tn - tk, dvl = vk - p->GetValue(), dvr = n->GetValue() - vk;
    const Float w = TangentWeight(dtl, dtr);
    if (mode == 2 && !perSide) {
      const Float dv = n->GetValue() - p->GetValue();
      // The common span is twice the shorter distance, but at most the mean of both. For distances
      // 1 and 3 it is 2; for 1 and 5 it is also 2, although the mean is 3.
      const Float lm = std::min(2.0 * std::min(dtl, dtr), (dtl + dtr) / 2.0);
      leftSpan = rightSpan = lm;
      // Since w is dtl / (dtl + dtr), the bracket is the slope from the previous to the next key.
      // With dv = 8 over distances 1 and 3 it is 2, so the step over a span of 2 is 4.
      leftStep = rightStep = (w * dv / dtl) * lm;
    } else if (mode == 2) {
      const Float dv = n->GetValue() - p->GetValue();
      // Each side spans its own segment; splitting dv by the same weights leaves both sides with
      // the slope between the outer keys.
      leftSpan = dtl;
      leftStep = w * dv;
      rightSpan = dtr;
      rightStep = (1.0 - w) * dv;
    } else {
      // The nearer neighbour weighs more. Distances 1 and 3 give w = 0.25 and t = 0.75 * 1 + 0.25
      // * 3 = 1.5.
      const Float t = (1.0 - w) * dtl + w * dtr;
      const Float v = (1.0 - w) * dvl + w * dvr;
      if (!perSide) {
        leftSpan = rightSpan = t;
        leftStep = rightStep = v;
      } else {
        // Divides the double span by distance and keeps the slope v / t: with t = 1.5 and w = 0.25
        // the sides get 0.75 and 2.25.
        leftSpan = w * 2.0 * t;
        rightSpan = (1.0 - w) * 2.0 * t;
        leftStep = (v / t) * leftSpan;
        rightStep = (v / t) * rightSpan;
      }
    }
  } else if (p) {
    // With a neighbour on one side only, both handles follow the straight line to it.
    leftSpan = rightSpan = tk - p->GetTime().Get();
    leftStep = rightStep = vk - p->GetValue();
  } else if (n) {
    leftSpan = rightSpan = n->GetTime().Get() - tk;
    leftStep = rightStep = n->GetValue() - vk;
  }
  out.valueLeft = -0.25 * leftStep;
  out.valueRight = 0.25 * rightStep;
  const Float lt = -0.25 * leftSpan, rt = 0.25 * rightSpan;
  out.timeLeft = mode == 1 ? BaseTime::FromSeconds(lt) : FractionTime(lt);
  out.timeRight = mode == 1 ? BaseTime::FromSeconds(rt) : FractionTime(rt);
  return out;
}

void CCurve::LimitOvershoot(Int32 index, StoredTangents& t) const {
  const CKey* k = GetKey(index);
  if (!k) {
    t = StoredTangents();
    return;
  }
  const CKey* p = FindPrevUnskippedKey(index - 1);
  const CKey* n = FindNextUnskippedKey(index + 1);
  // A lone key has nothing to overshoot, so its tangents stay.
  if (!p && !n) return;
  if (!n) {
    // At an end of the unskipped keys only the value offset facing the neighbour is flattened; the
    // time offsets and the outer side are kept.
    t.valueLeft = 0.0;
    return;
  }
  if (!p) {
    t.valueRight = 0.0;
    return;
  }
  const Float dl = p->GetValue() - k->GetValue(), dr = n->GetValue() - k->GetValue();
  // A local extreme gets flat tangents.
  if ((dl >= 0.0 && dr >= 0.0) || (dl <= 0.0 && dr <= 0.0)) {
    t.valueLeft = t.valueRight = 0.0;
    return;
  }
  // The left handle is tested first, then the right one as the first pass left it. Both values
  // shrink together, so joined handles stay in line.
  for (Int32 pass = 0; pass < 2; ++pass) {
    const Float m = kOvershootReach * (pass == 0 ? t.valueLeft : t.valueRight);
    Float f = 1.0;
    // With dl = -2 and a left offset of -2, m is about -2.6 and f about 0.77, which shortens the
    // offset to about -1.54.
    if (StrictlyBetweenZeroAnd(dl, m)) f = dl / m;
    if (StrictlyBetweenZeroAnd(dr, m)) f = dr / m;
    if (f != 1.0) {
      t.valueLeft *= f;
      t.valueRight *= f;
    }
  }
}

void CCurve::ApplyAutoLength(Int32 index, StoredTangents& t) const {
  const Neighbours n = GetNeighbours(index);
  if (!n.key) {
    t = StoredTangents();
    return;
  }
  // Moves a handle to the quarter span along its slope, then caps its value. For span 0.5, time
  // 0.25 and value 1 the value becomes 2.
  const auto side = [](Float span, Float gradient, Float& value, BaseTime& time) {
    const BaseTime newTime = FractionTime(span);
    Float v = value;
    const Float c = time.Get();
    if (std::fabs(c) > kTangentTimeEpsilon) {
      v *= span / c;
      // A handle with a value but practically no time offset reaches neither assignment: it has no
      // slope to scale by, so it keeps its time and only the cap applies.
      time = newTime;
    } else if (v == 0.0) {
      time = newTime;
    }
    value = std::fabs(gradient * span) > std::fabs(v) ? v : gradient * span;
  };
  // The changed flags compare the quarter span with the time stored in the key, not with the one
  // in t.
  if (n.changedLeft) side(n.sl, n.gl, t.valueLeft, t.timeLeft);
  if (n.changedRight) side(n.sr, n.gr, t.valueRight, t.timeRight);
}

void CCurve::ApplyAutoLengthToKey(Int32 index) {
  // Taken once before any setter runs, so the limits rest on the offsets the key had on entry.
  const Neighbours n = GetNeighbours(index);
  CKey* k = n.key;
  if (!k) return;
  if (n.prev) {
    const BaseTime time = FractionTime(n.sl);
    const Float limit = n.gl * n.sl;
    // The first call already rescales the value, so the second test sees the new one. A vertical
    // handle cannot be rescaled and gets the limit directly.
    if (!k->SetTimeLeftKeepSlope(this, time) || std::fabs(k->GetValueLeft()) > std::fabs(limit)) {
      k->SetTimeLeft(this, time);
      k->SetValueLeft(this, limit);
    }
  }
  if (n.next) {
    const BaseTime time = FractionTime(n.sr);
    const Float limit = n.gr * n.sr;
    if (!k->SetTimeRightKeepSlope(this, time) || std::fabs(k->GetValueRight()) > std::fabs(limit)) {
      k->SetTimeRight(this, time);
      k->SetValueRight(this, limit);
    }
  }
}

CKey* CCurve::AddKeyKeepShape(const BaseTime& time, Int32* index) {
  // The value and the segment's tangents must be read before the insertion, which shifts the
  // indices and changes the segment.
  const Float value = GetValue(time);
  const Int32 before = GetKeyCount();
  Int32 j = -1;
  FindKey(time, &j, KeyMatchMode::AtOrAfter);
  KeyTangents p, n;
  if (j > 0 && j < before) {
    p = GetTangents(j - 1);
    n = GetTangents(j);
  }
  Int32 at = -1;
  CKey* k = AddKey(time, &at);
  if (index) *index = at;
  if (!k) return nullptr;
  // In a curve that was empty there is no shape to keep, so the key retains the value AddKey gave
  // it.
  if (before > 0) k->SetValue(this, value);
  // Only a caller that asks for the index gets the segment split around the new key.
  if (index && at > 0 && at < GetKeyCount() - 1) {
    CKey* a = GetKey(at - 1);
    CKey* b = GetKey(at + 1);
    // The second half is evaluated with the new key's interpolation, so it must match the first
    // half's.
    k->SetInterpolation(this, a->GetInterpolation());
    SplitSegmentTangents(a, b, p.timeRight, p.valueRight, n.timeLeft, n.valueLeft, k);
    // The split clears the automatic bit on both neighbours, so their stored offsets count from
    // now on. The outer handles are therefore stored as they were evaluated before.
    a->SetTimeLeft(this, BaseTime::FromSeconds(p.timeLeft));
    a->SetValueLeft(this, p.valueLeft);
    b->SetTimeRight(this, BaseTime::FromSeconds(n.timeRight));
    b->SetValueRight(this, n.valueRight);
  }
  return k;
}

Bool CCurve::SplitSegmentTangents(CKey* a, CKey* b, Float rt, Float rv, Float lt, Float lv, CKey* k) {
  if (!a || !b || !k) return false;
  const Float ta = a->GetTime().Get(), tb = b->GetTime().Get();
  // The segment is cut at the curve parameter of the new key's time, which need not be the time's
  // plain fraction of the segment.
  const Float u = SolveBezierParameter(k->GetTime().Get(), ta, tb, 4.0 * rt, 4.0 * lt);
  const Float u2 = u * u;
  const Float dt = (ta - tb) * 6.0 * (u2 - u) + 4.0 * ((3.0 * u2 - 4.0 * u + 1.0) * rt + (2.0 * u - 3.0 * u2) * lt);
  const Float dv = (a->GetValue() - b->GetValue()) * 6.0 * (u2 - u) +
                   4.0 * ((3.0 * u2 - 4.0 * u + 1.0) * rv + (2.0 * u - 3.0 * u2) * lv);
  if (a->GetInterpolation() == KEY_INTERPOLATION_SPLINE) {
    // Each part covers only a share of the old parameter range: at u = 0.5 both outer handles are
    // halved.
    a->SetTimeRight(this, BaseTime::FromSeconds(u * rt));
    a->SetValueRight(this, u * rv);
  }
  b->SetTimeLeft(this, BaseTime::FromSeconds((1.0 - u) * lt));
  b->SetValueLeft(this, (1.0 - u) * lv);
  if (k->GetInterpolation() == KEY_INTERPOLATION_SPLINE) {
    // The new key's handles are a quarter of the derivative at u, scaled to each part. Times 0 and
    // 4 with handles 1 and -1 give dt = 4 at u = 0.5, so each handle is 0.5 s long, a quarter of
    // its 2 s half.
    k->SetTimeRight(this, BaseTime::FromSeconds((1.0 - u) * dt / 4.0));
    k->SetValueRight(this, (1.0 - u) * dv / 4.0);
    k->SetTimeLeft(this, BaseTime::FromSeconds(-u * dt / 4.0));
    k->SetValueLeft(this, -u * dv / 4.0);
  }
  for (CKey* key : {a, b, k}) {
    // With the automatic bit left on, evaluation would recompute the tangents and discard the ones
    // just stored.
    key->SetKeyBit(KEYBIT_AUTO, false);
    key->SetKeyBit(KEYBIT_KEEPSLOPE, true);
    key->SetKeyBit(KEYBIT_45, true);
  }
  k->SetKeyBit(KEYBIT_CLAMP, true);
  return true;
}

void CCurve::ApplyKeyDefaults(const BaseDocument* document, Int32 index) {
  CKey* k = GetKey(index);
  if (!k || !document) return;
  const DocumentKeyDefaults& d = document->GetKeyDefaults();
  k->SetInterpolation(this, d.interpolation);
  k->SetKeyBit(KEYBIT_38, false);
  k->SetKeyBit(KEYBIT_39, false);
  // The saved order of the defaults' bits: 40, 41, 42, 46, 44, 45, 39, 38, -, -, 43, 84, 85, 86.
  static const Int32 kOrder[][2] = {{KEYBIT_SKIP, 0}, {KEYBIT_CLAMP, 1}, {KEYBIT_BROKEN, 2}, {KEYBIT_44, 4},
                                    {KEYBIT_45, 5},   {KEYBIT_39, 6},    {KEYBIT_38, 7},     {KEYBIT_AUTO, 3}};
  // The second number of each pair is the index into the saved bits.
  for (const auto& entry : kOrder) k->SetKeyBit(entry[0], d.bits[entry[1]]);
  k->SetAutoTangentMode(this, d.autoTangentMode);
  k->SetKeyBit(KEYBIT_KEEPSLOPE, d.bits[11]);
  k->SetKeyBit(KEYBIT_OVERSHOOT, d.bits[12]);
  // The mode and the keep-slope bit must be set before this call, because it reads both from the
  // key. The result is stored whether or not the automatic bit is on.
  const StoredTangents t = ComputeAutoTangents(index);
  k->SetValueLeft(this, t.valueLeft);
  k->SetValueRight(this, t.valueRight);
  k->SetTimeLeft(this, t.timeLeft);
  k->SetTimeRight(this, t.timeRight);
}

}  // namespace scenedoc
