// Curve evaluation: linear, step and spline segments, the tangents a key's bits derive, the
// overshoot limit, the evaluation cache and the shape-keeping key insertion.
#include <cmath>

#include "animation_fixture.h"

namespace animtest {
namespace {

TEST(CurveEval, ValuesOfLinearStepAndSingleKeyCurves) {
  struct Case {
    std::vector<KeyAt> keys;
    Float time, value;
  };
  const Int32 L = KEY_INTERPOLATION_LINEAR, S = KEY_INTERPOLATION_STEP;
  const Case cases[] = {
      {{}, 3.0, 0.0},
      {{{0, 7}}, -5.0, 7.0},
      {{{0, 7}}, 0.0, 7.0},
      {{{0, 7}}, 100.0, 7.0},
      {{{0, 1, L}, {10, 3, L}}, -5.0, 1.0},
      {{{0, 1, L}, {10, 3, L}}, 5.0, 2.0},
      {{{0, 1, L}, {10, 3, L}}, 20.0, 3.0},
      {{{0, 1, S}, {10, 3, S}}, 9.999, 1.0},
      {{{0, 1, S}, {10, 3, S}}, 10.0, 3.0},
      {{{0, 1, 9}, {10, 3, L}}, 5.0, 0.0},  // an unknown interpolation
  };
  for (const Case& c : cases) {
    CCurve curve;
    for (const KeyAt& k : c.keys) AddKeys(curve, {k});
    EXPECT_DOUBLE_EQ(curve.GetValue(Sec(c.time)), c.value) << c.keys.size() << " keys at " << c.time;
  }
}

TEST(CurveEval, SplineWithFlatTangentsFollowsTheBisection) {
  CCurve curve;
  AddKeys(curve, {{0, 0}, {1, 1}});
  // T(u) = V(u) = 3u^2 - 2u^3 here; twenty halvings stop at 0.5 + 2^-20.
  const Float u = 0.5 + std::ldexp(1.0, -20);
  EXPECT_DOUBLE_EQ(curve.GetValue(Sec(0.5)), 3 * u * u - 2 * u * u * u);
  EXPECT_NEAR(curve.GetValue(Sec(0.5)), 0.5, 1e-5);
  EXPECT_DOUBLE_EQ(curve.GetValue(Sec(0.0)), 0.0);
  EXPECT_DOUBLE_EQ(curve.GetValue(Sec(1.0)), 1.0);
}

TEST(CurveEval, HandlesLongerThanTheSegmentAreScaledDown) {
  // Same slope 0.5: a right handle twice the segment long behaves as one exactly as long.
  for (Float x : {0.1, 0.3, 0.5, 0.8, 0.95}) {
    const Float longer = CCurve::EvalSplineSegment(x, 0, 1, 0, 1, 1.0, 0.0, 2.0, 0.0, false);
    const Float exact = CCurve::EvalSplineSegment(x, 0, 1, 0, 1, 0.5, 0.0, 1.0, 0.0, false);
    EXPECT_DOUBLE_EQ(longer, exact) << x;
  }
  // Slopes at the ends are the tangents' own.
  EXPECT_DOUBLE_EQ(CCurve::EvalSplineSegment(0, 0, 1, 0, 1, 0.5, -0.2, 0.25, -0.5, true), 2.0);
  EXPECT_DOUBLE_EQ(CCurve::EvalSplineSegment(1, 0, 1, 0, 1, 0.5, -0.2, 0.25, -0.5, true), 0.4);
  EXPECT_DOUBLE_EQ(CCurve::EvalSplineSegment(0, 0, 1, 0, 1, 0.5, -0.2, 0.0, -0.5, true), 0.0);
}

TEST(CurveEval, AutomaticTangentsFromTheNeighbours) {
  struct Case {
    Int32 mode;
    Bool perSide;
    Float valueLeft, valueRight, timeLeft, timeRight;
  };
  // Keys (0, 0), (1, 1), (3, 2); the middle one: dtl 1, dtr 2, dvl 1, dvr 1, w 1/3, dv 2.
  const Case cases[] = {
      // T = 2/3 + 2/3 = 4/3, V = 2/3 + 1/3 = 1.
      {1, false, -0.25, 0.25, -1.0 / 3.0, 1.0 / 3.0},
      // spans w 2T = 8/9 and (1 - w) 2T = 16/9, steps (V / T) times them.
      {1, true, -0.25 * 2.0 / 3.0, 0.25 * 4.0 / 3.0, -2.0 / 9.0, 4.0 / 9.0},
      // Lm = min(2, 1.5) = 1.5, steps (w dv / dtl) Lm = 1.
      {2, false, -0.25, 0.25, -0.375, 0.375},
      // left span 1, step 2/3; right span 2, step 4/3.
      {2, true, -1.0 / 6.0, 1.0 / 3.0, -0.25, 0.5},
  };
  for (const Case& c : cases) {
    CCurve curve;
    AddKeys(curve, {{0, 0}, {1, 1}, {3, 2}});
    CKey* key = curve.GetKey(1);
    key->SetAutoTangentMode(&curve, c.mode);
    key->SetKeyBit(KEYBIT_KEEPSLOPE, c.perSide);
    const StoredTangents t = curve.ComputeAutoTangents(1);
    EXPECT_DOUBLE_EQ(t.valueLeft, c.valueLeft) << c.mode << c.perSide;
    EXPECT_DOUBLE_EQ(t.valueRight, c.valueRight) << c.mode << c.perSide;
    // Mode 1 keeps whole milliseconds, the others fractions over 2500000.
    const Float grid = c.mode == 1 ? 1e-3 : 1.0 / 2500000.0;
    EXPECT_DOUBLE_EQ(t.timeLeft.Get(), std::floor(c.timeLeft / grid + 0.5) * grid) << c.mode << c.perSide;
    EXPECT_DOUBLE_EQ(t.timeRight.Get(), std::floor(c.timeRight / grid + 0.5) * grid) << c.mode << c.perSide;
  }
  // Skipped keys are passed over: with key 2 skipped the middle key sees only its left side.
  CCurve curve;
  AddKeys(curve, {{0, 0}, {1, 1}, {3, 2}});
  curve.GetKey(2)->SetKeyBit(KEYBIT_SKIP, true);
  const StoredTangents t = curve.ComputeAutoTangents(1);
  EXPECT_DOUBLE_EQ(t.valueRight, 0.25);
  EXPECT_EQ(t.timeRight, Sec(0.25));
  EXPECT_EQ(CCurve::TangentWeight(0.0, 0.0), 1.0);
  EXPECT_EQ(CCurve::TangentWeight(-1.0, 3.0), 0.25);
}

TEST(CurveEval, KeyBitsShapeTheEffectiveTangents) {
  CCurve curve;
  AddKeys(curve, {{0, 0}, {1, 2}, {2, 1}, {3, 3}});
  for (Int32 i = 0; i < 4; ++i) curve.GetKey(i)->SetKeyBit(KEYBIT_AUTO, true);
  // First and last keys lie flat; inner keys follow their neighbours.
  EXPECT_EQ(curve.GetTangents(0).valueRight, 0.0);
  EXPECT_EQ(curve.GetTangents(3).valueLeft, 0.0);
  EXPECT_EQ(curve.GetTangents(0).timeRight, 0.25);
  EXPECT_DOUBLE_EQ(curve.GetTangents(1).valueRight, 0.25 * 0.5);
  // The clamp bit flattens a local maximum.
  curve.GetKey(1)->SetKeyBit(KEYBIT_CLAMP, true);
  EXPECT_EQ(curve.GetTangents(1).valueLeft, 0.0);
  EXPECT_EQ(curve.GetTangents(1).valueRight, 0.0);
  // A missing key has no tangents.
  const KeyTangents none = curve.GetTangents(7);
  EXPECT_EQ(none.valueLeft, 0.0);
  EXPECT_EQ(none.timeRight, 0.0);
}

TEST(CurveEval, OvershootLimit) {
  CCurve curve;
  AddKeys(curve, {{0, 0}, {1, 1}, {2, 1.1}});
  CKey* key = curve.GetKey(1);
  key->SetValueLeft(&curve, -0.5);
  key->SetValueRight(&curve, 0.5);
  key->SetTimeLeft(&curve, Sec(-0.25));
  key->SetTimeRight(&curve, Sec(0.25));
  key->SetKeyBit(KEYBIT_OVERSHOOT, true);
  const KeyTangents t = curve.GetTangents(1);
  EXPECT_DOUBLE_EQ(t.valueRight, 0.1 / 1.2999999523162842);
  EXPECT_DOUBLE_EQ(t.valueLeft, -0.5 * (0.1 / (1.2999999523162842 * 0.5)));
  EXPECT_EQ(t.timeLeft, -0.25);

  // A local extreme gets flat tangents; the ends lose their outer side.
  AddKeys(curve, {{3, 0.5}});
  StoredTangents extreme{-0.5, 0.5, Sec(-0.25), Sec(0.25)};
  curve.LimitOvershoot(2, extreme);
  EXPECT_EQ(extreme.valueLeft, 0.0);
  EXPECT_EQ(extreme.valueRight, 0.0);
  StoredTangents first{-0.5, 0.5, Sec(-0.25), Sec(0.25)};
  curve.LimitOvershoot(0, first);
  EXPECT_EQ(first.valueLeft, -0.5);
  EXPECT_EQ(first.valueRight, 0.0);

  // Switching the bit off stores the limited tangents.
  ASSERT_TRUE(key->SetParameter(ID_KEY_OVERSHOOT, GeData(Int32(0))));
  EXPECT_DOUBLE_EQ(key->GetValueRight(), 0.1 / 1.2999999523162842);
  EXPECT_FALSE(key->GetNodeBit(KEYBIT_OVERSHOOT));
}

TEST(CurveEval, CachedSequentialEvaluationMatchesSearching) {
  CCurve curve;
  AddKeys(curve, {{0, 0}, {1, 2, KEY_INTERPOLATION_LINEAR}, {2, -1}, {3.5, 4, KEY_INTERPOLATION_STEP}, {5, 1}});
  curve.GetKey(2)->SetValueRight(&curve, 1.0);
  curve.GetKey(2)->SetTimeRight(&curve, Sec(0.5));
  CurveEvalCache cache;
  std::vector<Float> times;
  for (Float t = -1.0; t <= 6.0; t += 0.125) times.push_back(t);
  for (Float t : {4.0, 0.25, 2.75, 2.8, -2.0, 5.5, 1.0}) times.push_back(t);  // jumps both ways
  for (Float t : times) {
    const BaseTime time = Sec(t);
    EXPECT_DOUBLE_EQ(curve.GetValue(time, time.Get(), &cache), curve.GetValue(time)) << t;
  }
  EXPECT_EQ(cache.first, 1);  // the last time (1 s) is found by a search at key 1
}

TEST(CurveEval, ShapeKeepingInsertionSplitsTheSegment) {
  CCurve curve;
  AddKeys(curve, {{0, 0}, {1, 1}, {2, 0}});
  for (Int32 i = 0; i < 3; ++i) curve.GetKey(i)->SetKeyBit(KEYBIT_AUTO, true);
  curve.GetKey(0)->SetInterpolation(&curve, KEY_INTERPOLATION_SPLINE);
  CCurve before;
  ASSERT_TRUE(curve.CopyTo(&before, 0, nullptr));

  Int32 index = -1;
  CKey* key = curve.AddKeyKeepShape(Sec(0.4), &index);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(index, 1);
  EXPECT_DOUBLE_EQ(key->GetValue(), before.GetValue(Sec(0.4)));
  EXPECT_EQ(key->GetInterpolation(), curve.GetKey(0)->GetInterpolation());
  for (Int32 i = 0; i < 3; ++i) {
    EXPECT_FALSE(curve.GetKey(i)->GetNodeBit(KEYBIT_AUTO)) << i;
    EXPECT_TRUE(curve.GetKey(i)->GetNodeBit(KEYBIT_KEEPSLOPE)) << i;
    EXPECT_TRUE(curve.GetKey(i)->GetNodeBit(KEYBIT_45)) << i;
  }
  EXPECT_TRUE(key->GetNodeBit(KEYBIT_CLAMP));
  // The curve keeps its course around the new key (handle times are whole milliseconds).
  for (Float t = 0.05; t < 1.0; t += 0.05) EXPECT_NEAR(curve.GetValue(Sec(t)), before.GetValue(Sec(t)), 2e-3) << t;
  EXPECT_DOUBLE_EQ(curve.GetValue(Sec(1.5)), before.GetValue(Sec(1.5)));
}

TEST(CurveEval, ShapeKeepingInsertionWithoutIndexSplitsNothing) {
  CCurve curve;
  AddKeys(curve, {{0, 0}, {1, 1}, {2, 0}});
  for (Int32 i = 0; i < 3; ++i) curve.GetKey(i)->SetKeyBit(KEYBIT_AUTO, true);
  const Float value = curve.GetValue(Sec(0.4));
  CKey* key = curve.AddKeyKeepShape(Sec(0.4));
  ASSERT_NE(key, nullptr);
  EXPECT_DOUBLE_EQ(key->GetValue(), value);
  EXPECT_EQ(curve.GetKeyCount(), 4);
  EXPECT_TRUE(curve.GetKey(0)->GetNodeBit(KEYBIT_AUTO));
  EXPECT_TRUE(curve.GetKey(2)->GetNodeBit(KEYBIT_AUTO));
  EXPECT_EQ(curve.GetKey(0)->GetValueRight(), 0.0);
  EXPECT_FALSE(key->GetNodeBit(KEYBIT_CLAMP));

  // The first key of a curve takes no value; outside the time range nothing is added.
  CCurve empty;
  ASSERT_NE(empty.AddKeyKeepShape(Sec(1.0)), nullptr);
  Int32 index = 5;
  EXPECT_EQ(empty.AddKeyKeepShape(Sec(20000.0), &index), nullptr);
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(curve.SplitSegmentTangents(curve.GetKey(0), nullptr, 0, 0, 0, 0, key));
}

TEST(CurveEval, AutomaticLengthUsesQuarterSpans) {
  CCurve curve;
  AddKeys(curve, {{0, 0}, {1, 1}, {3, 2}});
  CKey* key = curve.GetKey(1);
  key->SetTimeLeft(&curve, Sec(-0.5));
  key->SetValueLeft(&curve, -0.4);
  key->SetTimeRight(&curve, Sec(0.1));
  key->SetValueRight(&curve, 0.2);
  key->SetKeyBit(KEYBIT_BROKEN, true);
  ASSERT_TRUE(key->SetParameter(ID_KEY_AUTOLENGTH, GeData(Int32(1))));
  // Handles a quarter of the way to each neighbour, their slopes kept.
  EXPECT_EQ(key->GetTimeLeft(), Sec(-0.25));
  EXPECT_DOUBLE_EQ(key->GetValueLeft(), -0.2);
  EXPECT_EQ(key->GetTimeRight(), Sec(0.5));
  EXPECT_DOUBLE_EQ(key->GetValueRight(), 1.0);
  EXPECT_TRUE(key->GetNodeBit(KEYBIT_AUTOLENGTH));
  // The evaluation derives the same lengths from stored handles.
  key->SetTimeLeft(&curve, Sec(-0.5));
  key->SetValueLeft(&curve, -0.4);
  const KeyTangents t = curve.GetTangents(1);
  EXPECT_DOUBLE_EQ(t.timeLeft, -0.25);
  EXPECT_DOUBLE_EQ(t.valueLeft, -0.2);
}

}  // namespace
}  // namespace animtest
