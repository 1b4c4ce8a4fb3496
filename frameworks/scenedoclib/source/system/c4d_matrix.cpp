/*
 * Composes and inverts affine matrices, treating each axis as a direction and the offset as a
 * point; the out-parameter forms finish the result before assigning it, which is what permits
 * aliasing.
 */
#include "c4d_matrix.h"

namespace scenedoc {

Matrix MatrixMultiply(const Matrix& a, const Matrix& b) {
  return Matrix(a * b.off, TransformDirection(a, b.axisX), TransformDirection(a, b.axisY),
                TransformDirection(a, b.axisZ));
}

Matrix& MatrixMultiply(const Matrix& a, Matrix& out, const Matrix& b) {
  out = MatrixMultiply(a, b);
  return out;
}

Matrix MatrixInverse(const Matrix& m) {
  const Vector& v1 = m.axisX;
  const Vector& v2 = m.axisY;
  const Vector& v3 = m.axisZ;
  const Float64 d = v1.x * (v2.y * v3.z - v2.z * v3.y) + v2.x * (v1.z * v3.y - v1.y * v3.z) +
                    v3.x * (v1.y * v2.z - v1.z * v2.y);
  if (d == 0.0) return Matrix();
  // Rows of the inverse are the cross products of the columns, divided by the determinant.
  const Vector r1 = Cross(v2, v3) / d;
  const Vector r2 = Cross(v3, v1) / d;
  const Vector r3 = Cross(v1, v2) / d;
  // The constructor takes columns, so the rows r1 to r3 are transposed here.
  Matrix inv(Vector(), Vector(r1.x, r2.x, r3.x), Vector(r1.y, r2.y, r3.y), Vector(r1.z, r2.z, r3.z));
  // The inverse must send m.off to zero: scale 2 with offset 6 gives scale 0.5 and offset -3.
  inv.off = -TransformDirection(inv, m.off);
  return inv;
}

Matrix& MatrixInverse(Matrix& out, const Matrix& m) {
  out = MatrixInverse(m);
  return out;
}

Matrix32 ToMatrix32(const Matrix& m) {
  return Matrix32(ToVector32(m.off), ToVector32(m.axisX), ToVector32(m.axisY), ToVector32(m.axisZ));
}

}  // namespace scenedoc
