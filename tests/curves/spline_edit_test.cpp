// Spline knot editing: presets, knot access, deletion, sorting, flips, tangent modes, ranges,
// parameters, copies and comparison.
#include <gtest/gtest.h>

#include <cmath>

#include "c4d_gedata.h"
#include "c4d_parameterpath.h"
#include "c4d_splinedata.h"

namespace {

using namespace scenedoc;

// Drives knot editing on small splines held in memory and checks the outcome field by field. Most
// tests lay down knots with a preset such as SetLinearKnots or with SetKnotCount, change them
// through the spline's methods or straight through GetKnot's pointer, then read them back. Two
// ways of naming a knot run side by side: edit calls take a zero-based index, while parameter
// paths carry the knot's id, which stays with the knot when sorting moves it. Expected numbers
// assume the default rectangle of 0 to 1 unless a test sets its own.
constexpr Float64 kPi = 3.14159265358979323846;

// The id is the knot's own number, not its index: after a preset the knot at index 1 has id 2, so
// KnotParam(2, sub) addresses GetKnot(1) until a sort moves it.
Int32 KnotParam(Int32 id, Int32 sub) { return SPLINE_PARAM_KNOT_FIRST + SPLINE_PARAM_KNOT_STRIDE * id + sub; }

TEST(SplineData, FreshDefaults) {
  SplineData* s = SplineData::Alloc();
  ASSERT_NE(s, nullptr);
  Float64 r[6];
  // GetRange returns false while no custom range is set, yet it still fills all six outputs with
  // the defaults checked below.
  EXPECT_FALSE(s->GetRange(r[0], r[1], r[2], r[3], r[4], r[5]));
  EXPECT_EQ(r[0], 0.0); EXPECT_EQ(r[1], 1.0); EXPECT_EQ(r[2], 0.1);
  EXPECT_EQ(r[3], 0.0); EXPECT_EQ(r[4], 1.0); EXPECT_EQ(r[5], 0.1);
  EXPECT_EQ(s->GetKnotCount(), 0);
  EXPECT_EQ(s->value1000, 1.0);
  EXPECT_TRUE(s->formula == String("sin(x * pi)"));
  EXPECT_EQ(s->NextKnotId(), 1);
  SplineData::Free(s);
  EXPECT_EQ(s, nullptr);
}

TEST(SplinePresets, LinearKnots) {
  SplineData s;
  ASSERT_TRUE(s.SetLinearKnots(3));
  ASSERT_EQ(s.GetKnotCount(), 3);
  for (Int32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const SplineKnotData* k = s.GetKnot(i);
    EXPECT_TRUE(k->position == Vector(0.5 * i, 0.5 * i, 0));
    EXPECT_EQ(k->GetId(), i + 1);
    EXPECT_EQ(k->interpolation, SPLINE_INTERPOLATION_BEZIER);
    EXPECT_NEAR(k->leftTangent.x, -1.0 / 12, 1e-15);
    EXPECT_NEAR(k->leftTangent.y, -1.0 / 12, 1e-15);
    EXPECT_EQ(k->leftTangent.z, 0.0);
    EXPECT_NEAR(k->rightTangent.x, 1.0 / 12, 1e-15);
    // The z component is negative zero. An equality check cannot tell it from 0.0, so the sign bit
    // is tested, and code that builds this tangent differently could fail here alone.
    EXPECT_TRUE(std::signbit(k->rightTangent.z));
  }
  // A request for one knot yields two, even on a spline that already holds three.
  ASSERT_TRUE(s.SetLinearKnots(1));
  EXPECT_EQ(s.GetKnotCount(), 2);
  ASSERT_TRUE(s.SetLinearSegmentKnots(4));
  EXPECT_EQ(s.GetKnot(2)->interpolation, SPLINE_INTERPOLATION_LINEAR);
}

TEST(SplinePresets, ShapesAcrossTheRectangle) {
  const struct {
    const char* name;
    Bool (SplineData::*preset)(Int32);
    Float64 (*f)(Float64);
  } cases[] = {
      {"square", &SplineData::SetSquareKnots, [](Float64 u) { return u * u; }},
      {"cube", &SplineData::SetCubeKnots, [](Float64 u) { return u * u * u; }},
      {"root", &SplineData::SetRootKnots, [](Float64 u) { return std::sqrt(u); }},
      {"inverse square", &SplineData::SetInverseSquareKnots, [](Float64 u) { return 1 - u * u; }},
      {"sine", &SplineData::SetSineKnots, [](Float64 u) { return 0.5 + 0.5 * std::sin(2 * kPi * u); }},
      {"cosine", &SplineData::SetCosineKnots, [](Float64 u) { return std::fabs(std::cos(kPi * u)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SplineData s;
    s.SetRange(-1, 3, 0.1, 10, 20, 1);  // positions follow the rectangle
    ASSERT_TRUE((s.*c.preset)(5));
    ASSERT_EQ(s.GetKnotCount(), 5);
    for (Int32 i = 0; i < 5; ++i) {
      // u runs from 0 to 1 over the five knots and is then stretched into the rectangle. For the
      // square preset at i = 2, u is 0.5, so x = -1 + 4 * 0.5 = 1 and y = 10 + 10 * 0.25 = 12.5.
      const Float64 u = i / 4.0;
      EXPECT_NEAR(s.GetKnot(i)->position.x, -1 + 4 * u, 1e-12);
      EXPECT_NEAR(s.GetKnot(i)->position.y, 10 + 10 * c.f(u), 1e-12);
    }
  }
  SplineData root;
  ASSERT_TRUE(root.SetRootKnots(3));
  EXPECT_EQ(root.GetKnot(0)->leftTangent.x, 0.0);  // vertical at the start
  EXPECT_NEAR(root.GetKnot(0)->leftTangent.y, -0.05 * 5 / 3, 1e-15);
}

TEST(SplinePresets, CosineCornerAndLoneKnot) {
  SplineData s;
  ASSERT_TRUE(s.SetCosineKnots(9));
  ASSERT_EQ(s.GetKnotCount(), 9);
  EXPECT_TRUE(s.GetKnot(0)->position == Vector(0, 1, 0));
  EXPECT_TRUE(s.GetKnot(8)->position == Vector(1, 1, 0));
  // Nine knots put index 4 at u = 0.5, where |cos(pi * u)| touches zero and turns back up. Both
  // handles therefore point upwards with slopes of -pi and pi; a smooth knot would have them
  // opposite.
  const SplineKnotData* corner = s.GetKnot(4);
  EXPECT_EQ(corner->position.x, 0.5);
  EXPECT_NEAR(corner->position.y, 0.0, 1e-15);
  EXPECT_TRUE(corner->leftTangent == Vector(-0.05, 0.05 * kPi, 0));
  EXPECT_TRUE(corner->rightTangent == Vector(0.05, 0.05 * kPi, 0));

  // n <= 0 on a single knot: the knot moves to the preset's start.
  for (Bool (SplineData::*preset)(Int32) : {&SplineData::SetLinearKnots, &SplineData::SetSineKnots}) {
    SplineData one;
    ASSERT_EQ(one.InsertKnot(0.5, 0.5, 0), 0);
    ASSERT_TRUE((one.*preset)(0));
    ASSERT_EQ(one.GetKnotCount(), 1);
    EXPECT_EQ(one.GetKnot(0)->position.y, preset == &SplineData::SetSineKnots ? 1.0 : 0.0);
  }
}

TEST(SplineKnots, AccessOutsideAndTangentLimits) {
  SplineData s;
  ASSERT_TRUE(s.SetLinearKnots(3));
  EXPECT_EQ(s.GetKnot(-1), nullptr);
  EXPECT_EQ(s.GetKnot(3), nullptr);
  SplineKnotData k = *s.GetKnot(1);
  // Handles may not point past their own knot in x. SetKnot limits the left x to at most 0 and the
  // right x to at least 0, so 0.3 and -0.2 both become 0.
  k.leftTangent.x = 0.3;
  k.rightTangent.x = -0.2;
  EXPECT_FALSE(s.SetKnot(3, k));
  ASSERT_TRUE(s.SetKnot(1, k));
  EXPECT_EQ(s.GetKnot(1)->leftTangent.x, 0.0);
  EXPECT_EQ(s.GetKnot(1)->rightTangent.x, 0.0);
  s.CopyKnot(0, 7);  // outside: nothing
  // The source index comes first: knot 2 at (1, 1) overwrites knot 0.
  s.CopyKnot(2, 0);
  EXPECT_TRUE(s.GetKnot(0)->position == Vector(1, 1, 0));

  EXPECT_FALSE(s.SetKnotLowFlags(5, 0x40));
  // An index of -1 addresses all knots, whereas 5 is refused. The upper 16 bits of the flags hold
  // the knot's id, so writing the low flags must leave them alone: the third knot keeps 3 << 16.
  ASSERT_TRUE(s.SetKnotLowFlags(-1, 0x40));
  EXPECT_EQ(s.GetKnot(2)->flags, (3 << 16) | 0x40);
  EXPECT_EQ(s.GetSelectedCount(), 0);
  s.SelectAll();
  EXPECT_EQ(s.GetSelectedCount(), 3);
}

TEST(SplineKnots, DeleteKeepsTheEnds) {
  SplineData s;
  ASSERT_TRUE(s.SetLinearKnots(3));
  // An index outside the spline changes nothing but still returns true, so the result does not
  // tell whether a knot was removed.
  EXPECT_TRUE(s.DeleteKnot(9));
  EXPECT_EQ(s.GetKnotCount(), 3);
  // Deleting the last knot must not shorten the curve's x extent. The middle knot (0.5, 0.5)
  // becomes the new end, takes over x = 1 and keeps its own y of 0.5.
  EXPECT_TRUE(s.DeleteKnot(2));
  ASSERT_EQ(s.GetKnotCount(), 2);
  EXPECT_EQ(s.GetKnot(0)->position.x, 0.0);
  EXPECT_EQ(s.GetKnot(1)->position.x, 1.0);
  EXPECT_EQ(s.GetKnot(1)->position.y, 0.5);
  EXPECT_TRUE(s.DeleteKnot(0));
  EXPECT_TRUE(s.DeleteKnot(0));
  EXPECT_EQ(s.GetKnotCount(), 0);
}

TEST(SplineKnots, SortByXFollowsTheTrackedKnot) {
  SplineData two;
  ASSERT_TRUE(two.SetKnotCount(2));
  two.GetKnot(0)->position.x = 0.9;
  Int32 tracked = 0;
  two.SortKnots(tracked);  // two knots are left alone
  EXPECT_EQ(two.GetKnot(0)->position.x, 0.9);

  SplineData s;
  const Float64 xs[] = {0.7, 0.1, 0.9, 0.3, 0.5, 0.2, 0.8, 0.6, 0.4, 0.0, 1.0, 0.55, 0.45, 0.35, 0.25, 0.15, 0.05, 0.95, 0.85, 0.75};
  const Int32 n = Int32(sizeof(xs) / sizeof(xs[0]));  // 20 knots: gaps 4 and 1
  ASSERT_TRUE(s.SetKnotCount(n));
  // Writing through GetKnot's pointer does not sort, so the knots stay out of order until
  // SortKnots is called.
  for (Int32 i = 0; i < n; ++i) s.GetKnot(i)->position.x = xs[i];
  tracked = 2;  // the knot at 0.9, id 3
  s.SortKnots(tracked);
  for (Int32 i = 1; i < n; ++i) EXPECT_LE(s.GetKnot(i - 1)->position.x, s.GetKnot(i)->position.x);
  // The argument is updated to where the tracked knot ends up. The list steps by 0.05 from 0 to 1
  // but has no 0.65, so 17 values lie below 0.9 and its index is 17.
  EXPECT_EQ(tracked, 17);
  EXPECT_EQ(s.GetKnot(tracked)->GetId(), 3);
  Int32 outside = 99;
  s.SortKnots(outside);
  EXPECT_EQ(outside, 99);
}

TEST(SplineKnots, FlipsAndLevels) {
  SplineData s;
  ASSERT_TRUE(s.SetSquareKnots(3));  // (0,0) (0.5,0.25) (1,1)
  s.FlipVertical();
  EXPECT_EQ(s.GetKnot(1)->position.y, 0.75);
  EXPECT_EQ(s.GetKnot(0)->position.y, 1.0);
  // The flip negates tangent y along with mirroring the positions. The rising curve's last left
  // handle pointed down, so it must point up once the curve falls.
  EXPECT_GT(s.GetKnot(2)->leftTangent.y, 0.0);

  SplineData h;
  ASSERT_TRUE(h.SetKnotCount(3));
  h.GetKnot(0)->position = Vector(0, 0.1, 0);
  h.GetKnot(1)->position = Vector(0.25, 0.2, 0);
  h.GetKnot(1)->leftTangent = Vector(-0.1, 0.3, 0);
  h.GetKnot(1)->rightTangent = Vector(0.2, 0.4, 0);
  h.GetKnot(2)->position = Vector(1, 0.3, 0);
  // Mirroring in x reverses the knot order, turns x into 1 - x, and swaps each knot's handles with
  // their x negated. The right handle (0.2, 0.4) comes back as the left handle (-0.2, 0.4); y
  // values are kept.
  h.FlipHorizontal();
  EXPECT_TRUE(h.GetKnot(0)->position == Vector(0, 0.3, 0));
  EXPECT_TRUE(h.GetKnot(1)->position == Vector(0.75, 0.2, 0));
  EXPECT_TRUE(h.GetKnot(1)->leftTangent == Vector(-0.2, 0.4, 0));
  EXPECT_TRUE(h.GetKnot(1)->rightTangent == Vector(0.1, 0.3, 0));
  EXPECT_TRUE(h.GetKnot(2)->position == Vector(1, 0.1, 0));

  h.SetAllToMaximum();
  EXPECT_EQ(h.GetKnot(1)->position.y, 1.0);
  EXPECT_EQ(h.GetKnot(1)->leftTangent.y, 0.0);
  h.SetAllToMinimum();
  EXPECT_EQ(h.GetKnot(2)->position.y, 0.0);
}

TEST(SplineKnots, TangentModes) {
  auto knot = [](Int32 interpolation, Int32 flags) {
    SplineKnotData k;
    k.flags = flags;
    k.interpolation = interpolation;
    k.leftTangent = Vector(-1, -2, 0);
    k.rightTangent = Vector(3, 4, 0);
    return k;
  };
  // Each row gives the mode, the knot before, then the expected left and right tangents and flags.
  // In mode 5 the left handle becomes the negated right one: (3, 4) gives (-3, -4), whatever the
  // left was.
  const struct {
    Int32 mode;
    SplineKnotData before;
    Vector left, right;
    Int32 flags;
  } cases[] = {
      {1, knot(0, 0), {-1, 0, 0}, {3, 4, 0}, 0x10},
      {1, knot(1, 0), {-1, 0, 0}, {0, 0, 0}, 0x10},
      {2, knot(2, 0), {0, 0, 0}, {3, 0, 0}, 0x10},
      {3, knot(0, 0), {-1, 0, 0}, {3, 0, 0}, 0},
      {4, knot(0, 0), {0, 0, 0}, {0, 0, 0}, 0},
      {5, knot(0, 0), {-3, -4, 0}, {3, 4, 0}, 0},
      {9, knot(2, 0), {-1, -2, 0}, {3, 4, 0}, 0},
      {4, knot(2, 0x180), {-1, -2, 0}, {3, 4, 0}, 0x180},  // fixed tangents stay
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    SplineData s;
    ASSERT_TRUE(s.SetKnotCount(2));
    // SetKnot stores the flags as given, id bits included, so the knot's id becomes 0 here. That
    // lets the flags be compared exactly below.
    ASSERT_TRUE(s.SetKnot(0, c.before));
    EXPECT_TRUE(s.SetTangentMode(c.mode, true));
    const SplineKnotData* k = s.GetKnot(0);
    EXPECT_TRUE(k->leftTangent == c.left);
    EXPECT_TRUE(k->rightTangent == c.right);
    EXPECT_EQ(k->flags, c.flags);
    // The segment kind goes back to 0 even for mode 9, which leaves the tangents untouched. A knot
    // with fixed tangents is skipped altogether and keeps kind 2.
    EXPECT_EQ(k->interpolation, c.flags == 0x180 ? 2 : 0);
  }
  SplineData s;
  ASSERT_TRUE(s.SetLinearKnots(2));
  s.GetKnot(1)->selected = true;
  // With false for both arguments just the selected knot loses its tangent x. With true for both,
  // the unselected knot 0 is reached as well and its tangent y is cleared.
  EXPECT_TRUE(s.ZeroTangentComponents(false, false));
  EXPECT_EQ(s.GetKnot(1)->leftTangent.x, 0.0);
  EXPECT_NE(s.GetKnot(0)->leftTangent.x, 0.0);
  EXPECT_TRUE(s.ZeroTangentComponents(true, true));
  EXPECT_EQ(s.GetKnot(0)->rightTangent.y, 0.0);
}

TEST(SplineData, RangeKeepsKnots) {
  SplineData s;
  ASSERT_TRUE(s.SetLinearKnots(3));
  // Changing the range does not rescale positions: the last knot stays at x = 1 although the range
  // now ends at 100.
  s.SetRange(0, 100, 1, 0, 1, 0.1);
  Float64 r[6];
  EXPECT_TRUE(s.GetRange(r[0], r[1], r[2], r[3], r[4], r[5]));
  EXPECT_EQ(r[1], 100.0); EXPECT_EQ(r[2], 1.0); EXPECT_EQ(r[5], 0.1);
  EXPECT_EQ(s.GetKnot(2)->position.x, 1.0);
}

TEST(SplineParameters, ValueAndKnotFields) {
  SplineData s;
  ASSERT_TRUE(s.SetLinearKnots(3));
  Int32 flags = 0;
  GeData v;
  // A value of 1.5 does not stick: the field reads 1.0 afterwards, and the write is still reported
  // as done.
  EXPECT_TRUE(s.SetKnotParameter(ParameterPath(SPLINE_PARAM_VALUE1000), GeData(Float(1.5)), flags));
  EXPECT_EQ(s.value1000, 1.0);
  EXPECT_EQ(flags, SPLINE_DESCFLAGS_DONE);

  // Knot 2 (the middle one): a left tangent write mirrors into the right tangent.
  flags = 0;
  EXPECT_TRUE(s.SetKnotParameter(ParameterPath(KnotParam(2, SPLINE_KNOT_PARAM_LEFT_Y)), GeData(Float(-0.3)), flags));
  EXPECT_EQ(s.GetKnot(1)->leftTangent.y, -0.3);
  EXPECT_EQ(s.GetKnot(1)->rightTangent.y, 0.3);
  // The first knot has nothing on its left to mirror towards.
  EXPECT_TRUE(s.SetKnotParameter(ParameterPath(KnotParam(1, SPLINE_KNOT_PARAM_LEFT_X)), GeData(Float(-0.2)), flags));
  EXPECT_DOUBLE_EQ(s.GetKnot(0)->rightTangent.x, 1.0 / 12);
  // Independent tangents: the other stays and the split mark goes.
  s.GetKnot(2)->flags |= SPLINE_KNOT_INDEPENDENT_TANGENTS | SPLINE_KNOT_SPLIT_TANGENTS;
  EXPECT_TRUE(s.SetKnotParameter(ParameterPath(KnotParam(3, SPLINE_KNOT_PARAM_LEFT_X)), GeData(Float(-0.4)), flags));
  EXPECT_DOUBLE_EQ(s.GetKnot(2)->rightTangent.x, 1.0 / 12);
  EXPECT_FALSE(s.GetKnot(2)->flags & SPLINE_KNOT_SPLIT_TANGENTS);

  // Locked y: not written and no flag.
  flags = 0;
  EXPECT_TRUE(s.SetKnotParameter(ParameterPath(KnotParam(2, SPLINE_KNOT_PARAM_LOCK_Y)), GeData(Int32(1)), flags));
  flags = 0;
  // A write to a locked coordinate returns true as well. The missing done flag is what tells the
  // caller that nothing was stored, which is why flags is cleared just before.
  EXPECT_TRUE(s.SetKnotParameter(ParameterPath(KnotParam(2, SPLINE_KNOT_PARAM_Y)), GeData(Float(0.9)), flags));
  EXPECT_EQ(s.GetKnot(1)->position.y, 0.5);
  EXPECT_EQ(flags, 0);

  // Moving a knot's x past its neighbour re-sorts the knots.
  EXPECT_TRUE(s.SetKnotParameter(ParameterPath(KnotParam(1, SPLINE_KNOT_PARAM_X)), GeData(Float(0.7)), flags));
  EXPECT_EQ(s.GetKnot(1)->GetId(), 1);
  EXPECT_EQ(s.GetKnot(1)->position.x, 0.7);

  flags = 0;
  EXPECT_TRUE(s.GetKnotParameter(ParameterPath(KnotParam(2, SPLINE_KNOT_PARAM_RIGHT_Y)), v, flags));
  EXPECT_EQ(v.GetFloat(), 0.3);
  EXPECT_EQ(flags, SPLINE_DESCFLAGS_DONE);
  flags = 0;
  // An unknown id is no failure either: the call returns true and leaves the flags at 0.
  EXPECT_TRUE(s.GetKnotParameter(ParameterPath(KnotParam(9, SPLINE_KNOT_PARAM_X)), v, flags));
  EXPECT_EQ(flags, 0);
}

TEST(SplineData, CopyAndCompare) {
  SplineData a;
  ASSERT_TRUE(a.SetCubeKnots(4));
  a.formula = String("x*x");
  a.option2 = true;
  const CustomDataTypeHandlers& h = SplineDataTypeClass::GetHandlers();
  void* b = h.AllocData();
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(h.CopyData(&a, b, nullptr));
  EXPECT_EQ(h.CompareData(&a, b), 0);
  static_cast<SplineData*>(b)->SelectAll();
  // CompareData reports 0 for equal and 1 for different, with no ordering. Selection counts as a
  // difference, so the data is copied afresh before each further edit; otherwise the earlier
  // change would hide whether the next one is noticed.
  EXPECT_EQ(h.CompareData(&a, b), 1);
  ASSERT_TRUE(h.CopyData(&a, b, nullptr));
  static_cast<SplineData*>(b)->GetKnot(1)->rightTangent.y += 1e-9;  // tangents count here
  EXPECT_EQ(h.CompareData(&a, b), 1);
  ASSERT_TRUE(h.CopyData(&a, b, nullptr));
  static_cast<SplineData*>(b)->xMax2 = 2.0;
  EXPECT_EQ(h.CompareData(&a, b), 1);
  EXPECT_EQ(h.CompareData(&a, nullptr), 1);
  EXPECT_FALSE(h.CopyData(nullptr, b, nullptr));
  EXPECT_FALSE(a.CopyTo(nullptr));
  h.FreeData(b);
  // Freeing null must be accepted.
  h.FreeData(nullptr);
}

}  // namespace
