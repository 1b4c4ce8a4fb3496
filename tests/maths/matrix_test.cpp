/*
 * Checks vector and matrix arithmetic: normalizing, products, inverses, exact comparison and
 * narrowing to single precision. Products and inverses are tested by what they do, such as moving
 * a point or cancelling to the unit matrix, on random matrices that are kept invertible. Both also
 * have a form that writes to an output argument, which may be one of the inputs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "c4d_matrix.h"
#include "c4d_vector.h"
#include "maths_fixture.h"

namespace scenedoc {
namespace {


// The order in which the v() arguments are evaluated is unspecified, so a seed can give different
// matrices under different compilers; tests must not pin their values. The diagonal ends up in 5
// .. 11, the other axis entries within 3 of zero.
Matrix RandomMatrix(std::mt19937& rng) {
  std::uniform_real_distribution<double> d(-3.0, 3.0);
  auto v = [&] { return Vector(d(rng), d(rng), d(rng)); };
  Matrix m(v(), v(), v(), v());
  // Keep it well away from singular.
  m.axisX.x += 8.0;
  m.axisY.y += 8.0;
  m.axisZ.z += 8.0;
  return m;
}

TEST(VectorTest, NormalizingHandlesTheZeroVector) {
  EXPECT_EQ(NormalizeVector(Vector()), Vector());
  Vector zero;
  zero.NormalizeInPlace();
  EXPECT_EQ(zero, Vector());
  // The square, 1e-200, still fits a double, so a tiny vector keeps its direction and is not
  // treated as zero.
  ExpectNear(NormalizeVector(Vector(1e-100, 0.0, 0.0)), Vector(1.0, 0.0, 0.0));
  Vector v(3.0, 0.0, 4.0);
  v.NormalizeInPlace();
  ExpectNear(v, Vector(0.6, 0.0, 0.8));
  EXPECT_DOUBLE_EQ(Length(Vector(2.0, 3.0, 6.0)), 7.0);
  EXPECT_EQ(Cross(Vector(1.0, 0.0, 0.0), Vector(0.0, 1.0, 0.0)), Vector(0.0, 0.0, 1.0));
  const Vector32 f = ToVector32(Vector(0.1, 1e300, -2.5));
  EXPECT_EQ(f.x, 0.1f);
  EXPECT_TRUE(std::isinf(f.y));
  EXPECT_EQ(f.z, -2.5f);
}

TEST(MatrixTest, ProductAppliesTheRightHandMatrixFirst) {
  std::mt19937 rng(3);
  const Matrix a = RandomMatrix(rng);
  const Matrix b = RandomMatrix(rng);
  const Vector p(0.3, -1.2, 2.0);
  ExpectNear(MatrixMultiply(a, b) * p, a * (b * p));
  ExpectNear(MatrixMultiply(a, Matrix()), a, 0.0);
  ExpectNear(MatrixMultiply(Matrix(), a), a, 0.0);

  Matrix out = a;  // out aliasing an input
  // Works only if the product is complete before out is overwritten.
  MatrixMultiply(out, out, b);
  ExpectNear(out, MatrixMultiply(a, b));
}

TEST(MatrixTest, InverseUndoesTheMatrix) {
  // The inverse offset is the negated offset divided by each scale: -2/2, -4/4 and -8/8 give -1
  // each.
  const Matrix m(Vector(2.0, 4.0, 8.0), Vector(2.0, 0.0, 0.0), Vector(0.0, 4.0, 0.0), Vector(0.0, 0.0, 8.0));
  const Matrix inv = MatrixInverse(m);
  ExpectNear(inv, Matrix(Vector(-1.0, -1.0, -1.0), Vector(0.5, 0.0, 0.0), Vector(0.0, 0.25, 0.0),
                         Vector(0.0, 0.0, 0.125)));

  std::mt19937 rng(11);
  for (int i = 0; i < 20; ++i) {
    const Matrix r = RandomMatrix(rng);
    ExpectNear(MatrixMultiply(MatrixInverse(r), r), Matrix(), 1e-12);
    ExpectNear(MatrixMultiply(r, MatrixInverse(r)), Matrix(), 1e-12);
  }

  Matrix aliased = m;
  MatrixInverse(aliased, aliased);
  ExpectNear(aliased, inv);
}

TEST(MatrixTest, SingularMatricesInvertToTheUnitMatrix) {
  const Matrix cases[] = {
      Matrix(Vector(1.0, 2.0, 3.0), Vector(), Vector(0.0, 1.0, 0.0), Vector(0.0, 0.0, 1.0)),         // zero axis
      Matrix(Vector(), Vector(1.0, 2.0, 3.0), Vector(2.0, 4.0, 6.0), Vector(0.0, 0.0, 1.0)),         // parallel
      Matrix(Vector(), Vector(1.0, 0.0, 0.0), Vector(0.0, 1.0, 0.0), Vector(1.0, 1.0, 0.0)),         // coplanar
  };
  // The caller gets no error, and cannot tell this result from the inverse of a unit matrix.
  for (const Matrix& m : cases) EXPECT_TRUE(MatrixEqual(MatrixInverse(m), Matrix()));
}

TEST(MatrixTest, EqualityIsExact) {
  Matrix a;
  Matrix b;
  EXPECT_TRUE(MatrixEqual(a, b));
  b.axisZ.z = std::nextafter(1.0, 2.0);
  EXPECT_FALSE(MatrixEqual(a, b));
  EXPECT_FALSE(VectorEqual(Vector(0.0, 0.0, 1.0), b.axisZ));
  const Matrix32 f = ToMatrix32(Matrix(Vector(0.1, 0.2, 0.3), Vector(), Vector(), Vector()));
  EXPECT_EQ(f.off, Vector32(0.1f, 0.2f, 0.3f));
}

}  // namespace
}  // namespace scenedoc
