/*
 * Computes lengths and normalized vectors in double precision and narrows vectors to single
 * precision.
 */
#include "c4d_vector.h"

#include <cmath>

namespace scenedoc {

Float64 Length(const Vector& v) { return std::sqrt(SquaredLength(v)); }

void Vector::NormalizeInPlace() {
  const Float64 len = Length(*this);
  // Dividing by 0 would turn the components into NaN.
  if (len == 0.0) return;
  x /= len;
  y /= len;
  z /= len;
}

Vector NormalizeVector(const Vector& v) {
  const Float64 len = Length(v);
  if (len == 0.0) return Vector();
  return Vector(v.x / len, v.y / len, v.z / len);
}

Vector32 ToVector32(const Vector& v) {
  return Vector32(static_cast<Float32>(v.x), static_cast<Float32>(v.y), static_cast<Float32>(v.z));
}

}  // namespace scenedoc
