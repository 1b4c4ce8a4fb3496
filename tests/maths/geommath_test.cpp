/*
 * Checks the rotation, matrix repair, vector, random number and colour helpers against hand-worked
 * values and against each other. Many tests build a value, convert it, convert it back and
 * compare. Rotations are mostly compared as matrices, because several angle triples can describe
 * one orientation. The random inputs come from generators with fixed seeds, so a failure repeats
 * from run to run. EXPECT_EQ, MatrixEqual and a tolerance of 0.0 pin exact results, while the
 * larger tolerances show where a conversion loses precision.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "c4d_geommath.h"
#include "maths_fixture.h"

namespace scenedoc {
namespace {

constexpr double kPi = 3.14159265358979323846;


TEST(RotationTest, ZeroRotationIsExactlyTheIdentity) {
  for (Int32 order = -1; order <= 8; ++order) EXPECT_TRUE(MatrixEqual(RotationToMatrix(Vector(), order), Matrix()));
  // A zero rotation with a tiny component is not the identity shortcut.
  EXPECT_FALSE(MatrixEqual(RotationToMatrix(Vector(0.0, 1e-3, 0.0), 0), Matrix()));
}

TEST(RotationTest, OrdersMultiplyTheElementaryRotations) {
  const Vector r(0.3, -0.7, 1.1);
  const Matrix X = MatrixRotX(r.x), Y = MatrixRotY(r.y), Z = MatrixRotZ(r.z);
  // Indexed by order code. The right-hand matrix acts first, so code 0, Z * X * Y, turns about Y,
  // then X, then Z. In these six codes r.x turns about X, unlike in HPB.
  const Matrix expected[] = {Z * X * Y, X * Z * Y, X * Y * Z, Y * X * Z, Y * Z * X, Z * Y * X};
  for (Int32 order = 0; order < 6; ++order) ExpectNear(RotationToMatrix(r, order), expected[order]);
  // Heading-pitch-bank: heading about Y in x, pitch about X in y, bank about Z in z.
  ExpectNear(RotationToMatrix(r, ROTATIONORDER_HPB), MatrixRotY(r.x) * MatrixRotX(r.y) * MatrixRotZ(r.z));
  // Unknown codes build as code 3.
  ExpectNear(RotationToMatrix(r, 7), expected[3], 0.0);
  ExpectNear(RotationToMatrix(r, -4), expected[3], 0.0);
  // Elementary rotations move points the way their axes say.
  ExpectNear(MatrixRotZ(kPi / 2) * Vector(1.0, 0.0, 0.0), Vector(0.0, -1.0, 0.0));
  ExpectNear(MatrixMove(Vector(1.0, 2.0, 3.0)) * Vector(1.0, 1.0, 1.0), Vector(2.0, 3.0, 4.0));
  ExpectNear(MatrixScale(Vector(2.0, 3.0, 4.0)) * Vector(1.0, 1.0, 1.0), Vector(2.0, 3.0, 4.0));
}

TEST(RotationTest, MatrixToRotationRebuildsTheMatrixForEveryOrder) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> angle(-3.0, 3.0);
  // Stays inside the range asin can return. The smallest cosine possible here, cos(1.5) = 0.0707,
  // is well above the 0.005 pole limit, so these draws get the tight tolerance.
  std::uniform_real_distribution<double> middle(-1.5, 1.5);
  // The slot that holds the middle rotation of each order (HPB: pitch).
  const int middleSlot[7] = {0, 2, 1, 0, 2, 1, 1};
  const double poles[] = {kPi / 2, -kPi / 2, kPi / 2 - 0.002, kPi / 2 + 0.002, -kPi / 2 + 0.002, -kPi / 2 - 0.002};
  for (Int32 order = 0; order <= 6; ++order) {
    for (int i = 0; i < 60; ++i) {
      double a[3] = {angle(rng), angle(rng), angle(rng)};
      // Rounds 0 to 5 take the poles in turn, the other 54 a random angle. In order 0, Z * X * Y,
      // the middle turn is about X, hence slot 0.
      a[middleSlot[order]] = i < 6 ? poles[i] : middle(rng);
      const Vector r(a[0], a[1], a[2]);
      const Matrix m = RotationToMatrix(r, order);
      const Vector back = MatrixToRotation(m, order);
      SCOPED_TRACE(::testing::Message() << "order " << order << " r " << r.x << ", " << r.y << ", " << r.z);
      // Within 0.005 of a pole one angle is dropped, so the rebuilt matrix is off by about the
      // distance to the pole (and the clamped asin answers pi/2 in single precision); elsewhere the
      // round trip is exact to rounding.
      const double cosMiddle = std::fabs(std::cos(a[middleSlot[order]]));
      // The matrices are compared because back may be another triple for the same orientation. At
      // 0.002 from a pole the tolerance is 2.5 * 0.002 + 1e-7 = 0.0050001; at the pole itself
      // little more than 1e-7 remains.
      ExpectNear(RotationToMatrix(back, order), m, cosMiddle <= 0.005 ? 2.5 * cosMiddle + 1e-7 : 1e-9);
    }
  }
}

TEST(RotationTest, UnknownOrdersDecomposeAsHeadingPitchBank) {
  const Matrix m = RotationToMatrix(Vector(0.4, 0.2, -0.9), ROTATIONORDER_HPB);
  const Vector hpb = MatrixToRotation(m, ROTATIONORDER_HPB);
  // Unknown codes are built as code 3 but decomposed as HPB, so they do not round trip: (0.4, 0.2,
  // -0.9) built with code 7 has heading 0.2 and pitch 0.4, the first two angles swapped.
  EXPECT_EQ(MatrixToRotation(m, 7), hpb);
  EXPECT_EQ(MatrixToRotation(m, -2), hpb);
  // Heading lies in 0 .. 2pi.
  const Vector neg = MatrixToRotation(RotationToMatrix(Vector(-0.5, 0.1, 0.2), 6), 6);
  EXPECT_NEAR(neg.x, 2 * kPi - 0.5, 1e-9);
}

TEST(RotationTest, HeadingPitchBankWithZAlongY) {
  // axisZ (0, 1, 0): heading 0, pitch pi/2, bank from axisX.
  const double b = 0.6;
  const Matrix m(Vector(), Vector(std::cos(b), -std::sin(b), 0.0), Vector(0.0, 0.0, -1.0), Vector(0.0, 1.0, 0.0));
  const Vector r = MatrixToRotation(m, ROTATIONORDER_HPB);
  // An axisZ straight up has no horizontal part to take a heading from, so heading is pinned to
  // exactly 0.
  EXPECT_EQ(r.x, 0.0);
  EXPECT_DOUBLE_EQ(r.y, kPi / 2);
  EXPECT_NEAR(r.z, b, 1e-12);
  // Zero axes do not poison the result with NaNs.
  const Vector z = MatrixToRotation(Matrix(Vector(), Vector(), Vector(), Vector()), ROTATIONORDER_HPB);
  EXPECT_FALSE(std::isnan(z.x) || std::isnan(z.y) || std::isnan(z.z));
}

TEST(RotationTest, OptimalAngleStaysNearTheOldRotation) {
  struct Case {
    Vector oldRot, newRot;
    Int32 order;
    Vector expected;
  };
  // In the first case (pi, pi/2, pi) is the same orientation and, like the new value, lies pi/2
  // from the old one in x and z. In the second, 7 - 2pi = 0.717 is nearer to 0 than 7. In the
  // third, 0.1 + 4pi = 12.67 is 2.67 from 10, while one turn less is 3.62 away.
  const Case cases[] = {
      {{kPi / 2, kPi / 2, kPi / 2}, {0.0, kPi / 2, 0.0}, 6, {0.0, kPi / 2, 0.0}},  // a tie keeps the new value
      {{0.0, 0.0, 0.0}, {7.0, 0.0, 0.0}, 0, {7.0 - 2 * kPi, 0.0, 0.0}},
      {{10.0, 0.0, 0.0}, {0.1, 0.0, 0.0}, 6, {0.1 + 4 * kPi, 0.0, 0.0}},
  };
  for (const Case& c : cases) ExpectNear(GetOptimalAngle(c.oldRot, c.newRot, c.order), c.expected, 1e-12);

  // Whatever the answer, it describes the same orientation as the new rotation.
  std::mt19937 rng(9);
  std::uniform_real_distribution<double> d(-7.0, 7.0);
  for (Int32 order = 0; order <= 6; ++order) {
    for (int i = 0; i < 20; ++i) {
      const Vector o(d(rng), d(rng), d(rng));
      const Vector n(d(rng), d(rng), d(rng));
      const Vector r = GetOptimalAngle(o, n, order);
      ExpectNear(RotationToMatrix(r, order), RotationToMatrix(n, order), 1e-9);
      // Whole turns can be added freely, so the nearest equivalent of an angle is at most half a
      // turn away.
      EXPECT_LE(std::fabs(r.x - o.x), kPi + 1e-9);
    }
  }
}

TEST(RotationTest, VectorToHPBPointsTheZAxis) {
  ExpectNear(VectorToHPB(Vector(0.0, 5.0, 0.0)), Vector(0.0, kPi / 2, 0.0), 0.0);
  ExpectNear(VectorToHPB(Vector(0.0, -5.0, 0.0)), Vector(0.0, -kPi / 2, 0.0), 0.0);
  ExpectNear(VectorToHPB(Vector()), Vector(0.0, -kPi / 2, 0.0), 0.0);
  const Vector dirs[] = {{1.0, 0.5, 2.0}, {-1.0, -0.2, -3.0}, {0.0, 0.0, 1.0}, {2.0, 1.0, -0.1}};
  for (const Vector& d : dirs) {
    // A direction says nothing about the roll around it, so bank stays 0.
    const Vector hpb = VectorToHPB(d);
    EXPECT_EQ(hpb.z, 0.0);
    ExpectNear(RotationToMatrix(hpb, ROTATIONORDER_HPB).axisZ, NormalizeVector(d), 1e-12);
  }
}

TEST(RotationTest, AxisAngleConversionsRunInOppositeSenses) {
  for (double w : {0.3, 1.0, 2.5}) {
    Vector axis;
    double angle = -1.0;
    // The turn by w about X is read back as w about -X, while RotationAxisToMatrix builds it from
    // +X. Feeding one function's output straight into the other gives the inverse rotation, unless
    // the axis or the angle is negated.
    MatrixToRotationAxis(MatrixRotX(w), axis, angle);
    ExpectNear(axis, Vector(-1.0, 0.0, 0.0), 1e-12);
    EXPECT_NEAR(angle, w, 1e-12);
    ExpectNear(RotationAxisToMatrix(Vector(1.0, 0.0, 0.0), w), MatrixRotX(w), 1e-12);
    ExpectNear(RotationAxisToMatrix(Vector(0.0, 5.0, 0.0), w), MatrixRotY(w), 1e-12);  // axis length does not matter
  }
  Vector axis;
  double angle = 5.0;
  MatrixToRotationAxis(Matrix(), axis, angle);
  EXPECT_EQ(axis, Vector(0.0, 1.0, 0.0));
  EXPECT_EQ(angle, 0.0);
  EXPECT_TRUE(MatrixEqual(RotationAxisToMatrix(Vector(), 1.0), Matrix()));
  EXPECT_TRUE(MatrixEqual(RotationAxisToMatrix(Vector(1.0, 2.0, 3.0), 0.0), Matrix()));
}

TEST(MatrixRepairTest, RebuildsVanishedAxes) {
  struct Case {
    const char* what;
    Matrix in;
    Matrix out;
  };
  const Vector off(5.0, 6.0, 7.0);
  // In the first case Y x Z = (6, 0, 0), and the new X is that direction at length 1. Axes that
  // are present keep their lengths, and the offset is untouched. The skewed case comes back
  // unchanged, so right angles are not restored.
  const Case cases[] = {
      {"x zero", Matrix(off, Vector(), Vector(0.0, 2.0, 0.0), Vector(0.0, 0.0, 3.0)),
       Matrix(off, Vector(1.0, 0.0, 0.0), Vector(0.0, 2.0, 0.0), Vector(0.0, 0.0, 3.0))},
      {"y zero", Matrix(off, Vector(2.0, 0.0, 0.0), Vector(), Vector(0.0, 0.0, 3.0)),
       Matrix(off, Vector(2.0, 0.0, 0.0), Vector(0.0, 1.0, 0.0), Vector(0.0, 0.0, 3.0))},
      {"x and y zero", Matrix(off, Vector(), Vector(), Vector(0.0, 0.0, 3.0)),
       Matrix(off, Vector(1.0, 0.0, 0.0), Vector(0.0, 1.0, 0.0), Vector(0.0, 0.0, 3.0))},
      {"all zero", Matrix(off, Vector(), Vector(), Vector()), Matrix(off, Vector(1.0, 0.0, 0.0), Vector(0.0, 1.0, 0.0), Vector(0.0, 0.0, 1.0))},
      {"skewed, nothing zero", Matrix(off, Vector(1.0, 1.0, 0.0), Vector(0.0, 1.0, 0.0), Vector(0.0, 0.0, 2.0)),
       Matrix(off, Vector(1.0, 1.0, 0.0), Vector(0.0, 1.0, 0.0), Vector(0.0, 0.0, 2.0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectNear(RepairMatrix(c.in), c.out, 1e-12);
  }
  // Two parallel axes and a zero one: the rebuilt axis takes its own unit direction.
  const Matrix parallel(Vector(), Vector(), Vector(0.0, 0.0, 2.0), Vector(0.0, 0.0, 3.0));
  // With Y and Z both along z their cross product is zero and gives no direction for X. The result
  // keeps a zero X axis but must hold no NaN.
  const Matrix r = RepairMatrix(parallel);
  EXPECT_FALSE(std::isnan(r.axisX.x) || std::isnan(r.axisY.z));
  ExpectNear(r.axisX, Vector(0.0, 0.0, 0.0), 1e-12);  // cross of parallel axes after the final pass
}

TEST(MatrixRepairTest, OrthogonalityTests) {
  EXPECT_TRUE(IsMatrixOrthogonal(Matrix()));
  // Dot products are compared signed: a clearly negative one passes.
  EXPECT_TRUE(IsMatrixOrthogonal(Matrix(Vector(), Vector(1.0, 0.0, 0.0), Vector(-1.0, 0.0, 0.0), Vector(0.0, 0.0, 1.0))));
  EXPECT_FALSE(IsMatrixOrthogonal(Matrix(Vector(), Vector(1.0, 0.0, 0.0), Vector(1.0, 1.0, 0.0), Vector(0.0, 0.0, 1.0))));
  EXPECT_TRUE(IsMatrixOrthogonalUniform(MatrixScale(Vector(2.0, 2.005, 2.0))));
  EXPECT_FALSE(IsMatrixOrthogonalUniform(MatrixScale(Vector(2.0, 2.0, 2.5))));
  const Matrix crossed = MatrixCrossAxes(RotationToMatrix(Vector(0.3, 0.2, 0.1), 6));
  ExpectNear(crossed, RotationToMatrix(Vector(0.3, 0.2, 0.1), 6), 1e-12);
}

TEST(VectorHelpersTest, ClampsOffsetsAndReflections) {
  // The expected values are pi/2 and pi in single precision, about 4.4e-8 above the double pi/2,
  // so returning the double constants would fail here.
  EXPECT_EQ(ClampedAsin(2.0), 1.5707963705062866);
  EXPECT_EQ(ClampedAsin(-1.0), -1.5707963705062866);
  EXPECT_EQ(ClampedAcos(1.5), 0.0);
  EXPECT_EQ(ClampedAcos(-1.0), 3.1415927410125732);
  EXPECT_DOUBLE_EQ(ClampedAsin(0.5), std::asin(0.5));

  ExpectNear(PointLineOffset(Vector(1.0, 0.0, 0.0), Vector(2.0, 0.0, 0.0), Vector(5.0, 3.0, -4.0)), Vector(0.0, 3.0, -4.0));
  EXPECT_EQ(PointLineOffset(Vector(), Vector(), Vector(1.0, 2.0, 3.0)), Vector());
  ExpectNear(ReflectVector(Vector(1.0, -1.0, 0.0), Vector(0.0, 1.0, 0.0)), Vector(1.0, 1.0, 0.0));
}

TEST(RandomTest, SequenceAndSeeds) {
  Random r;
  // An unseeded generator starts at 100. One step gives 6975969, and the division makes that about
  // 0.00325. The state has at most 31 bits, so the quotient stays below 1.
  EXPECT_DOUBLE_EQ(r.Get01(), (100.0 * 69069 + 69069) / 2147483649.0);
  EXPECT_EQ(r.GetSeed(), 100 * 69069 + 69069);
  r.Init(0);
  r.Get01();
  EXPECT_EQ(r.GetSeed(), 69069);
  // The state wraps at 2^32 and keeps 31 bits.
  r.Init(0x7FFFFFFF);
  const double v = r.Get01();
  // Unsigned arithmetic, where overflow wraps. As 69069 is odd, the product keeps just bit 31, and
  // the mask clears that too: the state and v are both 0.
  EXPECT_EQ(r.GetSeed(), static_cast<Int32>((0x80000000u * 69069u) & 0x7FFFFFFFu));
  EXPECT_GE(v, 0.0);
  Random s;
  s.Init(-5);
  for (int i = 0; i < 1000; ++i) {
    const double x = s.Get11();
    ASSERT_GE(x, -1.0);
    ASSERT_LT(x, 1.0);
  }
}

TEST(RandomTest, GaussianDrawsComeInPairs) {
  Random a;
  a.Init(42);
  // Removing each form's scale and centre gives back the underlying draw, so the two halves of a
  // pair can be compared.
  const double g1 = a.GetGauss0() / 0.18;
  const Int32 seedAfterPair = a.GetSeed();
  const double g2 = (a.GetGauss05() - 0.5) / 0.09;  // the spare, shared across both forms
  EXPECT_EQ(a.GetSeed(), seedAfterPair);
  EXPECT_NE(g1, g2);
  a.Init(42);  // Init drops the spare
  EXPECT_NEAR(a.GetGauss0() / 0.18, g1, 1e-12);

  // Spread: mean about 0.5, nearly everything inside 0..1.
  Random b;
  double sum = 0.0;
  int outside = 0;
  for (int i = 0; i < 2000; ++i) {
    const double x = b.GetGauss05();
    sum += x;
    if (x < 0.0 || x > 1.0) ++outside;
  }
  EXPECT_NEAR(sum / 2000, 0.5, 0.02);
  EXPECT_LT(outside, 10);
}

TEST(ColourTest, PinnedConversions) {
  struct Case {
    const char* what;
    Vector (*fn)(const Vector&);
    Vector in, out;
  };
  // Hues count in sixths of a turn: blue is 4/6, and red with half blue gives -0.5/6, which wraps
  // to 0.9167. The near grey has saturation 0.0001 / 0.5 = 0.0002, too low for a hue, and its
  // value is the smallest channel. An HSV hue of -0.5 gives red, where wrapping would give cyan.
  const Case cases[] = {
      {"hsv of near grey", RgbToHsv, {0.5, 0.4999, 0.5}, {0.0, 0.0, 0.4999}},
      {"hsv of black", RgbToHsv, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},
      {"hsv of blue", RgbToHsv, {0.0, 0.0, 1.0}, {4.0 / 6.0, 1.0, 1.0}},
      {"hsv of magenta-ish wraps", RgbToHsv, {1.0, 0.0, 0.5}, {1.0 - 0.5 / 6.0, 1.0, 1.0}},
      {"rgb of hue 1", HsvToRgb, {1.0, 1.0, 1.0}, {1.0, 0.0, 0.0}},
      {"rgb of low saturation", HsvToRgb, {0.3, 0.0005, 0.7}, {0.7, 0.7, 0.7}},
      {"rgb of green", HsvToRgb, {2.0 / 6.0, 1.0, 1.0}, {0.0, 1.0, 0.0}},
      {"rgb of negative hue", HsvToRgb, {-0.5, 1.0, 1.0}, {1.0, 0.0, 0.0}},
      {"hsl of grey", RgbToHsl, {0.5, 0.5, 0.5}, {0.0, 0.0, 0.5}},
      {"hsl of red", RgbToHsl, {1.0, 0.0, 0.0}, {1.0, 1.0, 0.5}},
      {"hsl of white", RgbToHsl, {1.0, 1.0, 1.0}, {0.0, 0.0, 1.0}},
      {"rgb of hsl", HslToRgb, {0.5, 0.5, 0.5}, {0.25, 0.75, 0.75}},
      {"rgb of undefined hue", HslToRgb, {-1.0 / 360.0, 0.8, 0.3}, {0.3, 0.3, 0.3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectNear(c.fn(c.in), c.out, 1e-12);
  }
}

TEST(ColourTest, RoundTrips) {
  std::mt19937 rng(21);
  std::uniform_real_distribution<double> d(0.0, 1.0);
  for (int i = 0; i < 200; ++i) {
    const Vector rgb(d(rng), d(rng), d(rng));
    // Loose because a near-grey comes back as pure grey, which can move a channel by almost 0.001.
    ExpectNear(HsvToRgb(RgbToHsv(rgb)), rgb, 2e-3);  // near-greys collapse below saturation 0.001
    Vector hsl = RgbToHsl(rgb);
    if (hsl.x >= 1.0) hsl.x -= 1.0;  // pure-red hues come out as 1
    ExpectNear(HslToRgb(hsl), rgb, 1e-9);
  }
  // Hues far outside 0..1 (or NaN) must not reach an out-of-range integer conversion.
  EXPECT_EQ(HsvToRgb(Vector(std::nan(""), 1.0, 1.0)).x, 1.0);
  EXPECT_EQ(HsvToRgb(Vector(1e30, 1.0, 1.0)), Vector(1.0, 0.0, 0.0));
}

}  // namespace
}  // namespace scenedoc
