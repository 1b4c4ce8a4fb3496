// Gradient rendering: render knots, colour evaluation per interpolation kind, the knot sort and
// reordering by index.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "c4d_gradient.h"

namespace {

using namespace scenedoc;

// Every ordered comparison with this value is false and it does not equal itself, so it breaks
// whatever a search or sort assumes about order.
constexpr Float64 kNaN = std::numeric_limits<Float64>::quiet_NaN();

// The single value fills all three colour components, so a result can be checked through one of
// them.
GradientKnotData Knot(Float64 grey, Float64 pos, Int32 kind, Float64 bias = 0.5, Float64 brightness = 1.0) {
  GradientKnotData k;
  k.col = Vector(grey);
  k.pos = pos;
  k.interpolation = kind;
  k.bias = bias;
  k.brightness = brightness;
  return k;
}

// Black to white over 0..1 with the given kind and bias on the first knot.
void BlackToWhite(Gradient& g, Int32 kind, Float64 bias) {
  // The kind and bias of the left knot shape the whole segment; the right knot keeps the default
  // bias, and its kind matters only from its own position on.
  g.InsertKnot(Knot(0.0, 0.0, kind, bias));
  g.InsertKnot(Knot(1.0, 1.0, kind));
  // ASSERT_TRUE returns from this helper only, so the calling test goes on after a failure here.
  ASSERT_TRUE(g.PrepareRender());
}

TEST(GradientEvaluate, KindsAndBias) {
  // The rising curve is ln(1 + x * 1.7182819), which goes from 0 at x = 0 to 1 at x = 1 and gives
  // about 0.620 halfway. The falling kind mirrors it, about 0.380 at the same place.
  const Float64 expUp = std::log(1.0 + 0.5 * 1.7182819);
  const Float64 expDown = 1.0 - std::log(1.0 + 0.5 * 1.7182819);
  const struct {
    const char* name;
    Int32 kind;
    Float64 bias, x, expected;
  } cases[] = {
      {"linear, middle bias", 3, 0.5, 0.25, 0.25},
      {"linear, bias moved left", 3, 0.25, 0.25, 0.5},
      {"linear, bias moved right", 3, 0.75, 0.75, 0.5},
      {"smooth", 2, 0.5, 0.25, 0.15625},
      {"smooth at the middle", 2, 0.5, 0.5, 0.5},
      {"step", 5, 0.5, 0.9, 0.0},
      {"cubic bias kind is black", 1, 0.5, 0.5, 0.0},
      {"plain linear kind is black", 4, 0.5, 0.5, 0.0},
      {"unknown kind is black", 42, 0.5, 0.5, 0.0},
      {"exponent up ignores the bias", 6, 0.1, 0.5, expUp},
      {"exponent down", 7, 0.5, 0.5, expDown},
      {"blend holds before the bias", 8, 0.5, 0.25, 0.0},
      {"blend ramps after the bias", 8, 0.5, 0.75, 0.5},
      {"blend with the bias at the end", 8, 1.0, 0.75, 0.0},
      {"at the first knot", 3, 0.5, 0.0, 0.0},
      {"beyond the last knot", 5, 0.5, 7.0, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Gradient g;
    BlackToWhite(g, c.kind, c.bias);
    const Vector v = g.Evaluate(c.x);
    EXPECT_NEAR(v.x, c.expected, 1e-12);
    EXPECT_TRUE(v.x == v.y && v.y == v.z);
  }
}

TEST(GradientEvaluate, StepsBetweenSeveralKnots) {
  Gradient g;
  g.InsertKnot(Knot(0.1, 0.0, 5));
  g.InsertKnot(Knot(0.2, 0.5, 5));
  g.InsertKnot(Knot(0.3, 1.0, 5));
  ASSERT_TRUE(g.PrepareRender());
  const struct {
    Float64 x, grey;
  } cases[] = {{-1, 0.1}, {0.0, 0.1}, {0.3, 0.1}, {0.5, 0.2}, {0.7, 0.2}, {1.0, 0.3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_TRUE(g.Evaluate(c.x) == Vector(c.grey));
  }
}

TEST(GradientEvaluate, FewKnotsAndNotANumber) {
  Gradient empty;
  // Evaluate is called here without PrepareRender and still has to give a result. Without knots a
  // colour gradient is black and an alpha gradient white.
  EXPECT_TRUE(empty.Evaluate(0.5) == Vector(0, 0, 0));
  empty.SetData(GRADIENT_MODE, GeData(Int32(GRADIENTMODE_ALPHA)));
  EXPECT_TRUE(empty.Evaluate(0.5) == Vector(1, 1, 1));

  Gradient one;
  one.InsertKnot(Knot(0.4, 0.3, 3));
  for (Float64 x : {-5.0, 0.3, 0.31, 9.0}) EXPECT_TRUE(one.Evaluate(x) == Vector(0.4));

  Gradient same;
  same.InsertKnot(Knot(0.2, 0.5, 3));
  same.InsertKnot(Knot(0.8, 0.5, 3));
  // Two knots at one position leave a segment of zero length; the first knot's colour is expected,
  // not a division by that length.
  EXPECT_TRUE(same.Evaluate(0.5) == Vector(0.2));

  Gradient three;
  three.InsertKnot(Knot(0.2, 0.0, 3));
  three.InsertKnot(Knot(0.4, 0.5, 3));
  three.InsertKnot(Knot(0.6, 1.0, 3));
  EXPECT_TRUE(three.Evaluate(kNaN) == Vector(0, 0, 0));

  // Positions that do not order: the search gives up after its passes, inside the array.
  Gradient broken;
  broken.InsertKnot(Knot(0.2, 0.0, 3));
  broken.InsertKnot(Knot(0.4, kNaN, 3));
  broken.InsertKnot(Knot(0.5, kNaN, 3));
  broken.InsertKnot(Knot(0.6, 1.0, 3));
  // The results are deliberately not compared, since no colour is right for unordered positions;
  // the calls only have to return.
  for (Float64 x : {0.1, 0.5, 0.9}) broken.Evaluate(x);
}

// Catmull-Rom overshoot is cut at the peak render value and undershoot raised to 0.
TEST(GradientEvaluate, CubicLimits) {
  for (Float64 brightness : {1.0, 2.0}) {
    SCOPED_TRACE(brightness);
    Gradient g;
    g.InsertKnot(Knot(1.0, 0.0, 0, 0.5, brightness));
    g.InsertKnot(Knot(1.0, 0.25, 0));
    g.InsertKnot(Knot(0.0, 0.5, 0));
    g.InsertKnot(Knot(0.0, 1.0, 0));
    ASSERT_TRUE(g.PrepareRender());
    EXPECT_EQ(g.GetPeakValue(), brightness);
    // At the middle of a segment Catmull-Rom weighs four values by -1, 9, 9 and -1 over 16. With
    // 1, 1, 1 and 0 that gives 17 / 16 = 1.0625, which a peak of 1 cuts to 1 and a peak of 2 lets
    // through. The expected value takes the first knot as 1 even at brightness 2.
    EXPECT_NEAR(g.Evaluate(0.125).x, brightness > 1.0 ? 1.0625 : 1.0, 1e-12);
    // Here the four values are 1, 0, 0 and 0, which gives -1 / 16 before it is raised to 0.
    EXPECT_TRUE(g.Evaluate(0.75) == Vector(0, 0, 0));
  }
}

TEST(GradientRender, RenderKnotsAndSortedKnots) {
  Gradient g;
  GradientKnotData k = Knot(0.0, 0.9, 3);
  k.col = Vector(1, 0.5, 0);
  k.brightness = 2.0;
  g.InsertKnot(k);
  g.InsertKnot(Knot(0.5, 0.1, 3));
  g.InsertKnot(Knot(0.25, 0.5, 3));
  ASSERT_TRUE(g.PrepareRender());
  ASSERT_EQ(g.GetRenderKnotCount(), 3);
  const GradientKnotData* r = g.GetRenderKnot(0);
  ASSERT_NE(r, nullptr);
  // A render knot has its brightness multiplied into the colour, (1, 0.5, 0) * 2, and its own
  // brightness set to 1 so that it cannot be applied twice.
  EXPECT_TRUE(r->col == Vector(2, 1, 0));
  EXPECT_EQ(r->brightness, 1.0);
  EXPECT_EQ(r->pos, 0.9);
  // In a render knot the index is its slot number, 2 here; the stored knot inserted third has
  // index 3.
  EXPECT_EQ(g.GetRenderKnot(2)->index, 2);
  EXPECT_EQ(g.GetRenderKnot(3), nullptr);
  EXPECT_EQ(g.GetRenderKnot(-1), nullptr);
  EXPECT_EQ(g.GetPeakValue(), 2.0);
  // Preparing also sorts the stored knots by position, while the render knots keep the order of
  // insertion: slot 0 still holds 0.9. Positions in the two arrays are therefore not
  // interchangeable.
  EXPECT_EQ(g.GetKnot(0).pos, 0.1);
  EXPECT_EQ(g.GetKnot(2).pos, 0.9);

  Gradient alpha;
  alpha.SetData(GRADIENT_MODE, GeData(Int32(GRADIENTMODE_ALPHA)));
  alpha.InsertKnot(Knot(1.0, 0.0, 3, 0.5, 0.3));
  ASSERT_TRUE(alpha.PrepareRender());
  EXPECT_TRUE(alpha.GetRenderKnot(0)->col == Vector(0.3));
  EXPECT_EQ(alpha.GetPeakValue(), 1.0);  // never below 1
}

// Positions in a fixed pseudo-random order with repeats.
std::vector<GradientKnotData> Shuffled(Int64 n, Int32 distinct) {
  std::vector<GradientKnotData> knots(static_cast<size_t>(n));
  // A fixed start value makes each run identical. The unsigned arithmetic wraps at 2^32 by
  // definition, and the shift drops the low bits, which repeat quickly in such a generator.
  UInt32 state = 12345;
  for (Int64 i = 0; i < n; ++i) {
    state = state * 1103515245u + 12345u;
    knots[size_t(i)].pos = Float64((state >> 8) % UInt32(distinct)) / distinct;
    // The index records where the knot started, which lets later checks spot lost or duplicated
    // knots and judge stability.
    knots[size_t(i)].index = Int32(i);
  }
  return knots;
}

// Sorted, the indices must be exactly 0 to n - 1. A sort that overwrote one knot with another
// could still look ordered by position, so the order check alone would miss it.
void ExpectPermutation(const std::vector<GradientKnotData>& knots) {
  std::vector<Int32> seen;
  for (const auto& k : knots) seen.push_back(k.index);
  std::sort(seen.begin(), seen.end());
  for (size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], Int32(i));
}

TEST(GradientSort, OrdersByPosition) {
  const struct {
    const char* name;
    Int64 n;
    Bool reversed;
  } cases[] = {
      {"empty", 0, true},       {"one", 1, true},         {"two reversed", 2, true},
      {"32 reversed", 32, true}, {"33 reversed", 33, true}, {"1000 reversed", 1000, true},
      {"33 shuffled", 33, false}, {"5000 shuffled", 5000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<GradientKnotData> knots = Shuffled(c.n, 97);
    if (c.reversed)
      for (Int64 i = 0; i < c.n; ++i) knots[size_t(i)].pos = Float64(c.n - i);
    SortKnotsByPosition(knots.data(), c.n);
    for (Int64 i = 1; i < c.n; ++i) ASSERT_LE(knots[size_t(i - 1)].pos, knots[size_t(i)].pos) << "at " << i;
    ExpectPermutation(knots);
  }
  // A null array is ignored even with a count above 0.
  SortKnotsByPosition(nullptr, 5);
}

// Up to 32 knots only insertion sort runs, which keeps equal positions in their order.
TEST(GradientSort, EqualPositionsKeepOrderUpTo32) {
  // Three possible positions for 32 knots guarantee many ties.
  std::vector<GradientKnotData> knots = Shuffled(32, 3);
  SortKnotsByPosition(knots.data(), 32);
  for (size_t i = 1; i < knots.size(); ++i)
    if (knots[i - 1].pos == knots[i].pos) {
      EXPECT_LT(knots[i - 1].index, knots[i].index) << "at " << i;
    }
}

// Positions that do not order must not let any scan leave the array.
TEST(GradientSort, NotANumberStaysInside) {
  for (Int64 n : {2, 3, 32, 33, 34, 100, 1000}) {
    // A step of 1 makes every position NaN; 2 and 7 mix NaN with ordinary ones. Only the
    // permutation is checked, because no order is defined.
    for (Int32 every : {1, 2, 7}) {
      SCOPED_TRACE(testing::Message() << n << " knots, every " << every << ". is NaN");
      std::vector<GradientKnotData> knots = Shuffled(n, 50);
      for (Int64 i = 0; i < n; i += every) knots[size_t(i)].pos = kNaN;
      SortKnotsByPosition(knots.data(), n);
      ExpectPermutation(knots);
    }
  }
  // A mix whose partitioning leaves a key below every one of the first 32 knots further on: an
  // unguarded finishing pass walks it off the front of the array.
  UInt32 state = 4190780707u;
  auto next = [&state]() {
    state = state * 1103515245u + 12345u;
    return state >> 8;
  };
  // This gives 33 to 132 knots, always above the limit for plain insertion sort, so partitioning
  // takes place.
  const Int64 n = 33 + next() % 100;
  std::vector<GradientKnotData> knots(static_cast<size_t>(n));
  for (Int64 i = 0; i < n; ++i) {
    knots[size_t(i)].pos = next() % 5 == 0 ? kNaN : Float64(next() % 1000);
    knots[size_t(i)].index = Int32(i);
  }
  SortKnotsByPosition(knots.data(), n);
  ExpectPermutation(knots);
}

TEST(GradientRender, ReorderByIndex) {
  Gradient single;
  single.InsertKnot(Knot(0.5, 0.5, 3));
  EXPECT_TRUE(single.ReorderByIndex());
  EXPECT_EQ(single.GetRenderKnotCount(), 0);  // nothing prepared for fewer than two knots

  // Knots at 0.2, 0.5, 0.8 with the index fields 2, 0, 1; writes happen in place in ascending
  // order, so later knots read what earlier steps wrote.
  BaseContainer list;
  const Float64 pos[] = {0.2, 0.5, 0.8};
  // The knots come in through a container because InsertKnot would assign its own indices from 1
  // upwards, while SetData keeps these as they are.
  const Int32 idx[] = {2, 0, 1};
  for (Int32 i = 0; i < 3; ++i) {
    BaseContainer k;
    k.SetVector(GRADIENTKNOT_COLOR, Vector(Float64(i + 1) / 10));
    k.SetFloat(GRADIENTKNOT_BRIGHTNESS, 1.0);
    k.SetFloat(GRADIENTKNOT_POSITION, pos[i]);
    k.SetInt32(GRADIENTKNOT_ID, idx[i]);
    list.InsertContainer(0, k);
  }
  Gradient g;
  ASSERT_TRUE(g.SetData(GRADIENT_KNOT, GeData(list)));
  ASSERT_TRUE(g.ReorderByIndex());
  const struct {
    Float64 pos, grey;
    Int32 index;
  } expected[] = {{0.5, 0.2, 2}, {0.2, 0.1, 0}, {0.2, 0.1, 1}};
  // Step i copies position and colour from slot i to the slot named by its index, and the index
  // fields stay put. First slot 2 receives 0.2, then slot 0 receives 0.5, and last slot 1 receives
  // slot 2, which by now holds 0.2; the knot from 0.8 is gone.
  for (Int32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g.GetKnot(i).pos, expected[i].pos);
    EXPECT_TRUE(g.GetKnot(i).col == Vector(expected[i].grey));
    EXPECT_EQ(g.GetKnot(i).index, expected[i].index);
  }
}

}  // namespace
