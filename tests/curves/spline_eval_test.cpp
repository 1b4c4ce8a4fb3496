// Spline curve evaluation: Bezier, linear and cubic segments, the Bezier parameter solver, knot
// insertion and segment splitting.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "c4d_splinedata.h"

namespace {

using namespace scenedoc;

constexpr Float64 kNoNumber = std::numeric_limits<Float64>::quiet_NaN();

// Knots at the given points with the given segment kind and flat tangents.
void SetPoints(SplineData& s, std::initializer_list<Vector> points, Int32 kind) {
  ASSERT_TRUE(s.SetKnotCount(Int32(points.size())));
  if (points.size() == 1) s.DeleteKnot(1);  // a count of 1 is made 2
  Int32 i = 0;
  for (const Vector& p : points) {
    SplineKnotData* k = s.GetKnot(i++);
    k->position = p;
    k->interpolation = kind;
  }
}

TEST(SplineEvaluate, ValuesAndSlopesPerSegmentKind) {
  SplineData bezier;
  ASSERT_TRUE(bezier.SetLinearKnots(3));  // handles lie on the line y = x
  SplineData linear;
  SetPoints(linear, {{0, 0, 0}, {0.5, 1, 0}, {1, 0, 0}}, SPLINE_INTERPOLATION_LINEAR);
  SplineData cubic;
  SetPoints(cubic, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, SPLINE_INTERPOLATION_CUBIC);
  SplineData legacy;
  SetPoints(legacy, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, SPLINE_INTERPOLATION_BEZIER);
  legacy.legacyEvaluation = true;

  const struct {
    const char* name;
    const SplineData& spline;
    Float64 x;
    Bool slope;
    Vector expected;
  } cases[] = {
      {"bezier below the first knot", bezier, -1.0, false, {0, 0, 0}},
      {"bezier slope below the first knot", bezier, -1.0, true, {0, 0, 0}},
      {"bezier at the last knot", bezier, 1.0, false, {1, 1, 0}},
      {"bezier slope above the last knot", bezier, 2.0, true, {0, 0, 0}},
      {"bezier at the middle knot", bezier, 0.5, false, {0.5, 0.5, 0}},
      {"bezier between knots", bezier, 0.25, false, {0.25, 0.25, 0}},
      {"bezier between knots, second segment", bezier, 0.8, false, {0.8, 0.8, 0}},
      {"bezier slope on the line", bezier, 0.3, true, {0.3, 1.0, 0}},
      {"linear rising", linear, 0.25, false, {0.25, 0.5, 0}},
      {"linear falling", linear, 0.75, false, {0.75, 0.5, 0}},
      {"linear slope is rise over run", linear, 0.25, true, {0.25, 2.0, 0}},
      {"linear slope falling", linear, 0.75, true, {0.75, -2.0, 0}},
      {"cubic at an inner knot", cubic, 1.0, false, {1, 1, 0}},
      {"cubic at a segment middle", cubic, 1.5, false, {1.5, 0.5, 0}},
      {"cubic first segment end-clamped", cubic, 0.5, false, {0.5, 0.5625, 0}},
      {"cubic slope at a segment middle", cubic, 1.5, true, {1.5, -1.5, 0}},
      {"cubic slope at the first knot", cubic, 0.0, true, {-0.1, 0, 0}},
      {"legacy evaluates bezier knots as cubic", legacy, 1.5, false, {1.5, 0.5, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector v = c.spline.Evaluate(c.x, c.slope);
    EXPECT_NEAR(v.x, c.expected.x, 1e-5);
    EXPECT_NEAR(v.y, c.expected.y, 1e-5);
    EXPECT_EQ(v.z, c.expected.z);
  }
}

TEST(SplineEvaluate, CubicOfTwoKnots) {
  SplineData s;
  SetPoints(s, {{0, 0, 0}, {1, 1, 0}}, SPLINE_INTERPOLATION_CUBIC);
  EXPECT_NEAR(s.EvaluateCubic(0.5, false).y, 0.5, 1e-12);
  EXPECT_TRUE(s.EvaluateCubic(0.0, true) == Vector(-0.1, 0, 0));
  EXPECT_TRUE(s.EvaluateCubic(1.0, false) == Vector(1, 1, 0));
}

TEST(SplineEvaluate, EmptySpline) {
  SplineData s;
  EXPECT_TRUE(s.Evaluate(0.7, false) == Vector(0.7, 0, 0));
  EXPECT_TRUE(s.Evaluate(0.7, true) == Vector(0.7, 0, 0));
  EXPECT_TRUE(s.EvaluateCubic(0.7, false) == Vector(0.7, 0, 0));
}

// Handles reaching beyond the segment are shortened in proportion: the curve must equal the
// one drawn with the shortened handles from the start.
TEST(SplineEvaluate, OverlongHandlesAreShortenedInProportion) {
  SplineData longHandles, shortHandles;
  SetPoints(longHandles, {{0, 0, 0}, {1, 1, 0}}, SPLINE_INTERPOLATION_BEZIER);
  SetPoints(shortHandles, {{0, 0, 0}, {1, 1, 0}}, SPLINE_INTERPOLATION_BEZIER);
  // Width 1 < 2 - (-1): right handle cut to the width, then both scaled by 1 / (1 + 1).
  longHandles.GetKnot(0)->rightTangent = Vector(2, 0.4, 0);
  longHandles.GetKnot(1)->leftTangent = Vector(-1, -0.2, 0);
  shortHandles.GetKnot(0)->rightTangent = Vector(0.5, 0.1, 0);
  shortHandles.GetKnot(1)->leftTangent = Vector(-0.5, -0.1, 0);
  for (Float64 x : {0.05, 0.2, 0.5, 0.7, 0.95}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(longHandles.Evaluate(x, false).y, shortHandles.Evaluate(x, false).y, 1e-12);
    EXPECT_NEAR(longHandles.Evaluate(x, true).y, shortHandles.Evaluate(x, true).y, 1e-9);
  }
}

// NaN positions or arguments must neither leave the knot array nor hang the segment search.
TEST(SplineEvaluate, NotANumberStaysInside) {
  SplineData one;
  SetPoints(one, {{0.5, 0.3, 0}}, SPLINE_INTERPOLATION_CUBIC);
  EXPECT_EQ(one.EvaluateCubic(kNoNumber, false).y, 0.0);
  EXPECT_TRUE(one.Evaluate(kNoNumber, false) == Vector(0.5, 0.3, 0));

  SplineData three;
  SetPoints(three, {{0, 0, 0}, {0.5, 1, 0}, {1, 0, 0}}, SPLINE_INTERPOLATION_CUBIC);
  EXPECT_TRUE(three.Evaluate(kNoNumber, false) == Vector(0, 0, 0));  // no segment holds NaN
  EXPECT_TRUE(std::isnan(three.EvaluateCubic(kNoNumber, false).x));

  // Knots that do not order: every search ends inside the array.
  SplineData broken;
  SetPoints(broken, {{0, 0, 0}, {kNoNumber, 1, 0}, {kNoNumber, 2, 0}, {1, 0, 0}}, SPLINE_INTERPOLATION_CUBIC);
  for (Float64 x : {0.1, 0.5, 0.9, kNoNumber}) {
    SCOPED_TRACE(x);
    broken.Evaluate(x, false);
    broken.Evaluate(x, true);
    broken.EvaluateCubic(x, false);
  }
}

TEST(SolveBezierParameterTest, BoundsAndRoots) {
  // d0 = 1, d3 = -1 over 0..1 is the straight line X(t) = t.
  const struct {
    Float64 x, x0, x3, d0, d3, expected;
  } cases[] = {
      {-0.5, 0, 1, 1, -1, 0.0}, {0.0, 0, 1, 1, -1, 0.0}, {1.0, 0, 1, 1, -1, 1.0},
      {3.0, 0, 1, 1, -1, 1.0},  {0.25, 0, 1, 1, -1, 0.25}, {0.8, 0, 1, 1, -1, 0.8},
      {3.0, 2, 4, 2, -2, 0.5},  // the same line moved and stretched
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_NEAR(SolveBezierParameter(c.x, c.x0, c.x3, c.d0, c.d3), c.expected, 2e-6);
  }
  EXPECT_EQ(SolveBezierParameter(0.0, 0, 1, 1, -1), 0.0);
  EXPECT_EQ(SolveBezierParameter(1.0, 0, 1, 1, -1), 1.0);
}

TEST(SplineInsertKnot, IntoEmptySpline) {
  SplineData s;
  EXPECT_EQ(s.InsertKnot(0.3, 0.4, 0x20), 0);
  ASSERT_EQ(s.GetKnotCount(), 1);
  const SplineKnotData* k = s.GetKnot(0);
  EXPECT_TRUE(k->position == Vector(0.3, 0.4, 0));
  EXPECT_EQ(k->flags, (1 << 16) | 0x20);
  EXPECT_TRUE(k->leftTangent == Vector(-0.25, 0, 0));
  EXPECT_TRUE(k->rightTangent == Vector(0.25, 0, 0));
  EXPECT_TRUE(std::signbit(k->rightTangent.z));
}

TEST(SplineInsertKnot, PlacesByXWithLimitsIdsAndNeighbourKind) {
  SplineData s;
  ASSERT_TRUE(s.SetLinearKnots(3));
  s.GetKnot(1)->interpolation = SPLINE_INTERPOLATION_LINEAR;
  // Behind the middle knot, y limited to the range, id 4, kind of the knot before.
  EXPECT_EQ(s.InsertKnot(0.5, 2.0, 0), 2);
  ASSERT_EQ(s.GetKnotCount(), 4);
  EXPECT_TRUE(s.GetKnot(2)->position == Vector(0.5, 1.0, 0));
  EXPECT_EQ(s.GetKnot(2)->GetId(), 4);
  EXPECT_EQ(s.GetKnot(2)->interpolation, SPLINE_INTERPOLATION_LINEAR);
  EXPECT_EQ(s.GetKnot(3)->position.x, 1.0);  // the last knot moved up

  // x below the range is limited to 0 and lands after the knot at 0.
  EXPECT_EQ(s.InsertKnot(-3.0, 0.0, 0), 1);
  EXPECT_EQ(s.GetKnot(1)->position.x, 0.0);
  EXPECT_EQ(s.GetKnot(1)->GetId(), 5);

  // Beyond every knot: appended with the last knot's kind.
  SplineData wide;
  ASSERT_TRUE(wide.SetLinearKnots(2));
  wide.SetRange(0, 2, 0.1, 0, 1, 0.1);
  EXPECT_EQ(wide.InsertKnot(1.5, 0.5, 0), 2);
  EXPECT_EQ(wide.GetKnot(2)->position.x, 1.5);

  // NaN coordinates are limited like values below the range.
  SplineData n;
  ASSERT_TRUE(n.SetLinearKnots(2));
  EXPECT_EQ(n.InsertKnot(kNoNumber, kNoNumber, 0), 1);
  EXPECT_TRUE(n.GetKnot(1)->position == Vector(0, 0, 0));
}

// Splitting keeps the curve's shape: the curve with the new knot runs where the old one ran.
TEST(SplineInsertKnot, SplitKeepsTheShape) {
  for (Float64 x : {0.5, 0.3, 0.65}) {
    SCOPED_TRACE(x);
    SplineData s;
    SetPoints(s, {{0, 0, 0}, {1, 1, 0}}, SPLINE_INTERPOLATION_BEZIER);
    s.GetKnot(0)->rightTangent = Vector(0.2, 0.25, 0);
    s.GetKnot(1)->leftTangent = Vector(-0.2, 0.05, 0);
    SplineData before;
    before.CopyFrom(s);
    const Float64 y = s.Evaluate(x, false).y;
    ASSERT_EQ(s.InsertKnot(x, y, SPLINE_INSERT_SPLIT_SEGMENT), 1);
    const SplineKnotData* k = s.GetKnot(1);
    EXPECT_TRUE(k->flags & SPLINE_KNOT_SPLIT_TANGENTS);
    EXPECT_EQ((k->flags & SPLINE_KNOT_INDEPENDENT_TANGENTS) != 0, x != 0.5);
    for (Float64 t : {0.1, 0.25, 0.45, 0.55, 0.8, 0.95}) EXPECT_NEAR(s.Evaluate(t, false).y, before.Evaluate(t, false).y, 1e-4);
  }
  // Without knots on both sides nothing is split.
  SplineData edge;
  ASSERT_TRUE(edge.SetLinearKnots(2));
  edge.SetRange(0, 2, 0.1, 0, 1, 0.1);
  EXPECT_EQ(edge.InsertKnot(1.5, 0.5, SPLINE_INSERT_SPLIT_SEGMENT), 2);
  EXPECT_FALSE(edge.GetKnot(2)->flags & SPLINE_KNOT_SPLIT_TANGENTS);
}

}  // namespace
