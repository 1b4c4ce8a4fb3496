// Elementary matrices, rotation orders, rotation/axis-angle conversions, matrix repair and tests,
// vector helpers, a small random generator and colour-space conversions.
#pragma once

#include <cmath>
#include <limits>

#include "c4d_matrix.h"
#include "c4d_vector.h"
#include "scenedoc_types.h"

namespace scenedoc {

constexpr Float64 MATH_PI = 3.14159265358979323846;

// Truncation toward zero; values outside the Int32 range saturate and NaN gives 0, where a plain
// cast would be undefined.
inline Int32 TruncateToInt32(Float64 value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<Int32>::max();
  if (value <= -2147483648.0) return std::numeric_limits<Int32>::min();
  return static_cast<Int32>(value);
}

// How three angles (radians) become a matrix. Codes 0..5 hold the angles about X, Y and Z in x, y
// and z; HPB holds heading (about Y) in x, pitch (about X) in y and bank (about Z) in z.
enum RotationOrder : Int32 {
  ROTATIONORDER_YXZ = 0,  // Z * X * Y
  ROTATIONORDER_YZX = 1,  // X * Z * Y
  ROTATIONORDER_ZYX = 2,  // X * Y * Z
  ROTATIONORDER_ZXY = 3,  // Y * X * Z
  ROTATIONORDER_XZY = 4,  // Y * Z * X
  ROTATIONORDER_XYZ = 5,  // Z * Y * X
  ROTATIONORDER_HPB = 6,        // Y(H) * X(P) * Z(B)
};

Matrix MatrixMove(const Vector& t);
Matrix MatrixScale(const Vector& s);
Matrix MatrixRotX(Float64 w);
Matrix MatrixRotY(Float64 w);
Matrix MatrixRotZ(Float64 w);

// Orders outside 0..6 are taken as 3 here and as 6 by MatrixToRotation.
Matrix RotationToMatrix(const Vector& rotation, Int32 order);
Vector MatrixToRotation(const Matrix& m, Int32 order);
// The form of newRotation (or its equivalent triple) nearest to oldRotation, wrapped by whole turns.
Vector GetOptimalAngle(const Vector& oldRotation, const Vector& newRotation, Int32 order);
// Heading and pitch that point the Z axis along direction; bank 0.
Vector VectorToHPB(const Vector& direction);

void MatrixToRotationAxis(const Matrix& m, Vector& axis, Float64& angle);
Matrix RotationAxisToMatrix(const Vector& axis, Float64 angle);

// Rebuilds vanished (all-zero) axes so that the matrix is usable again.
Matrix RepairMatrix(const Matrix& m);
// Each axis replaced by the cross product of the other two; offset 0.
Matrix MatrixCrossAxes(const Matrix& m);
Bool IsMatrixOrthogonal(const Matrix& m);
Bool IsMatrixOrthogonalUniform(const Matrix& m);

// asin / acos with the argument clamped; the bounds give pi/2 and pi rounded to single precision.
Float64 ClampedAsin(Float64 a);
Float64 ClampedAcos(Float64 a);

// The vector from the foot of point on the line (linePoint, lineDir) to point.
Vector PointLineOffset(const Vector& linePoint, const Vector& lineDir, const Vector& point);
// v mirrored at the plane with unit normal n.
Vector ReflectVector(const Vector& v, const Vector& n);

// Colours with components in 0..1; hue is a fraction of a turn.
Vector RgbToHsv(const Vector& rgb);
Vector HsvToRgb(const Vector& hsv);
Vector RgbToHsl(const Vector& rgb);
Vector HslToRgb(const Vector& hsl);
Float64 HslChannel(Float64 m1, Float64 m2, Float64 hue);

// Linear congruential generator (31-bit state) with a polar-method Gaussian draw.
class Random {
 public:
  Random() = default;
  void Init(Int32 seed) {
    seed_ = seed;
    spareSet_ = 0;
  }

  Float64 Get01();  // 0 <= result < 1
  Float64 Get11();  // -1 <= result < 1
  Float64 GetGauss05();
  Float64 GetGauss0();

  Int32 GetSeed() const { return seed_; }

 private:
  Float64 Gauss();

  Int32 seed_ = 100;
  Int32 spareSet_ = 0;
  Float64 spare_ = 0.0;
};

}  // namespace scenedoc
