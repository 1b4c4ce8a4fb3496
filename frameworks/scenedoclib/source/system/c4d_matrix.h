// Affine matrices: an offset and the images of the unit X, Y and Z directions.
// A point p maps to off + axisX * p.x + axisY * p.y + axisZ * p.z.
#pragma once

#include "c4d_vector.h"

namespace scenedoc {

struct Matrix {
  Vector off;
  Vector axisX{1.0, 0.0, 0.0};
  Vector axisY{0.0, 1.0, 0.0};
  Vector axisZ{0.0, 0.0, 1.0};

  // The unit matrix.
  constexpr Matrix() = default;
  constexpr Matrix(const Vector& o, const Vector& x, const Vector& y, const Vector& z)
      : off(o), axisX(x), axisY(y), axisZ(z) {}
};

struct Matrix32 {
  Vector32 off;
  Vector32 axisX{1.0f, 0.0f, 0.0f};
  Vector32 axisY{0.0f, 1.0f, 0.0f};
  Vector32 axisZ{0.0f, 0.0f, 1.0f};

  constexpr Matrix32() = default;
  constexpr Matrix32(const Vector32& o, const Vector32& x, const Vector32& y, const Vector32& z)
      : off(o), axisX(x), axisY(y), axisZ(z) {}
};

// All twelve numbers equal.
inline constexpr Bool MatrixEqual(const Matrix& a, const Matrix& b) {
  return VectorEqual(a.off, b.off) && VectorEqual(a.axisX, b.axisX) && VectorEqual(a.axisY, b.axisY) &&
         VectorEqual(a.axisZ, b.axisZ);
}
inline constexpr Bool operator==(const Matrix& a, const Matrix& b) { return MatrixEqual(a, b); }
inline constexpr Bool operator!=(const Matrix& a, const Matrix& b) { return !MatrixEqual(a, b); }

// Applies m to a point (offset included).
inline constexpr Vector operator*(const Matrix& m, const Vector& p) {
  return m.off + m.axisX * p.x + m.axisY * p.y + m.axisZ * p.z;
}
// Applies only the axes of m (for directions and normals).
inline constexpr Vector TransformDirection(const Matrix& m, const Vector& d) {
  return m.axisX * d.x + m.axisY * d.y + m.axisZ * d.z;
}

// a x b: b acts first, then a.
Matrix MatrixMultiply(const Matrix& a, const Matrix& b);
// out = a x b; out may alias a or b.
Matrix& MatrixMultiply(const Matrix& a, Matrix& out, const Matrix& b);
inline Matrix operator*(const Matrix& a, const Matrix& b) { return MatrixMultiply(a, b); }

// The inverse affine map; the unit matrix when the determinant of the axes is exactly 0.
Matrix MatrixInverse(const Matrix& m);
// out = inverse of m; out may alias m.
Matrix& MatrixInverse(Matrix& out, const Matrix& m);

// Each component rounded to single precision.
Matrix32 ToMatrix32(const Matrix& m);

}  // namespace scenedoc
