// The transformation of objects: the vector setters with their rules, the rotation order, and the
// local and global matrices.
#include "c4d_baseobject.h"

#include <algorithm>

#include "c4d_geommath.h"

namespace scenedoc {

namespace {

// The same limit serves positions, scales and angles, since the vector setters send each of them
// through ClampVector.
Float64 ClampCoordinate(Float64 v) {
  return std::min(std::max(v, -OBJECT_COORDINATE_LIMIT), OBJECT_COORDINATE_LIMIT);
}

// The setters clamp before they compare with the stored value, so repeating an input beyond the
// limit counts as no change.
Vector ClampVector(const Vector& v) { return Vector(ClampCoordinate(v.x), ClampCoordinate(v.y), ClampCoordinate(v.z)); }

Vector Multiply(const Vector& a, const Vector& b) { return Vector(a.x * b.x, a.y * b.y, a.z * b.z); }

// The equivalent angle triple of rotation nearest to reference.
Vector ClosestRotation(const Vector& reference, const Vector& rotation, Int32 order) {
  return GetOptimalAngle(reference, rotation, order);
}

// The neutral frozen values: a frozen position of zero or a frozen scale of one clears its flag.
const Vector kZero(0.0, 0.0, 0.0);
const Vector kUnitScale(1.0, 1.0, 1.0);

}  // namespace

// Expects _relRotMatrix and _frozenRotMatrix to match their angles already. SetLocalMatrix relies
// on it after writing the relative members directly; the other setters refresh only the absolute
// values they affect.
void BaseObject::UpdateAbsolute() {
  if (IsFrozen()) {
    // The frozen rotation turns the relative position before the frozen position is added. If it
    // maps x onto y, relative (2, 0, 0) with frozen position (5, 0, 0) gives (5, 2, 0).
    _absPos = TransformDirection(_frozenRotMatrix, _relPos) + _frozenPos;
    _absScale = Multiply(_frozenScale, _relScale);
  } else {
    _absPos = _relPos;
    _absScale = _relScale;
  }
  if (_frozenFlags & FROZEN_ROTATION) {
    // The product yields just one of several equal angle triples, so the one nearest to the
    // relative angles is kept.
    _absRot = ClosestRotation(_relRot, MatrixToRotation(_frozenRotMatrix * _relRotMatrix, _rotationOrder),
                              _rotationOrder);
  } else {
    _absRot = _relRot;
  }
}

// A locked or unchanged position returns before anything is marked stale, so the cached local
// matrix stays in use.
void BaseObject::SetRelPos(const Vector& input) {
  const Vector v = ClampVector(input);
  if (IsTransformLocked() || v == _relPos) return;
  _relPos = v;
  _absPos = IsFrozen() ? TransformDirection(_frozenRotMatrix, v) + _frozenPos : v;
  // GetLocalMatrix rebuilds only when this is set; without it the old position would still be
  // returned.
  _matrixStale = true;
}

void BaseObject::SetRelScale(const Vector& input) {
  const Vector v = ClampVector(input);
  if (IsTransformLocked() || v == _relScale) return;
  _relScale = v;
  // Scales combine per component: frozen 2 and relative 3 give 6.
  _absScale = (_frozenFlags & FROZEN_SCALE) ? Multiply(_frozenScale, v) : v;
  _matrixStale = true;
}

void BaseObject::SetRelRot(const Vector& input) {
  const Vector v = ClampVector(input);
  if (IsTransformLocked() || v == _relRot) return;
  _relRot = v;
  // Has to come before the absolute angles, which are taken from this matrix.
  _relRotMatrix = RotationToMatrix(v, _rotationOrder);
  if (_frozenFlags & FROZEN_ROTATION) {
    _absRot = ClosestRotation(v, MatrixToRotation(_frozenRotMatrix * _relRotMatrix, _rotationOrder), _rotationOrder);
  } else {
    _absRot = v;
  }
  _matrixStale = true;
}

void BaseObject::SetFrozenPos(const Vector& input) {
  const Vector v = ClampVector(input);
  if (IsTransformLocked() || v == _frozenPos) return;
  _frozenPos = v;
  if (v != kZero)
    _frozenFlags |= FROZEN_POSITION;
  else
    _frozenFlags &= ~UInt32(FROZEN_POSITION);
  _absPos = IsFrozen() ? TransformDirection(_frozenRotMatrix, _relPos) + _frozenPos : _relPos;
  _matrixStale = true;
}

void BaseObject::SetFrozenScale(const Vector& input) {
  const Vector v = ClampVector(input);
  if (IsTransformLocked() || v == _frozenScale) return;
  _frozenScale = v;
  if (v != kUnitScale)
    _frozenFlags |= FROZEN_SCALE;
  else
    _frozenFlags &= ~UInt32(FROZEN_SCALE);
  _absScale = IsFrozen() ? Multiply(_frozenScale, _relScale) : _relScale;
  _matrixStale = true;
}

void BaseObject::SetFrozenRot(const Vector& input) {
  const Vector v = ClampVector(input);
  if (IsTransformLocked() || v == _frozenRot) return;
  _frozenRot = v;
  _frozenRotMatrix = RotationToMatrix(v, _rotationOrder);
  // The test is on the matrix, not the angles, so angles that yield exactly the identity also
  // count as not frozen. The inverse is kept for SetAbsPos, SetAbsRot and SetLocalMatrix.
  if (_frozenRotMatrix == Matrix()) {
    _frozenFlags &= ~UInt32(FROZEN_ROTATION);
    _frozenRotMatrixInverse = Matrix();
  } else {
    _frozenFlags |= FROZEN_ROTATION;
    _frozenRotMatrixInverse = MatrixInverse(_frozenRotMatrix);
  }
  // A frozen rotation also swings the relative position, so position and angles are both
  // refreshed; the scale does not depend on it.
  if (IsFrozen()) {
    _absPos = TransformDirection(_frozenRotMatrix, _relPos) + _frozenPos;
    _absRot = ClosestRotation(_relRot, MatrixToRotation(_frozenRotMatrix * _relRotMatrix, _rotationOrder),
                              _rotationOrder);
  } else {
    _absRot = _relRot;
    _absPos = _relPos;
  }
  _matrixStale = true;
}

void BaseObject::SetAbsPos(const Vector& input) {
  const Vector v = ClampVector(input);
  if (IsTransformLocked() || v == _absPos) return;
  if (!IsFrozen()) {
    SetRelPos(v);
    return;
  }
  // Solves the formula of UpdateAbsolute for the relative part; the frozen part stays. Without a
  // frozen rotation, v = (7, 0, 0) and frozen position (5, 0, 0) give (2, 0, 0).
  const Vector r = TransformDirection(_frozenRotMatrixInverse, v - _frozenPos);
  // SetRelPos clamps r again. If that changes it, the comparison below fails and _absPos keeps the
  // value computed from the clamped position.
  SetRelPos(r);
  // The given value is kept exactly rather than its round trip through the frozen matrix.
  if (_relPos == r) _absPos = v;
  _matrixStale = true;
}

void BaseObject::SetAbsScale(const Vector& input) {
  const Vector v = ClampVector(input);
  if (IsTransformLocked()) return;
  if (!(_frozenFlags & FROZEN_SCALE)) {
    SetRelScale(v);
    return;
  }
  // A wanted 6 over a frozen 2 gives a relative 3; a frozen component of 0 cannot be divided out
  // and gives 0.
  const auto divide = [](Float64 a, Float64 b) { return b == 0.0 ? 0.0 : a / b; };
  const Vector r(divide(v.x, _frozenScale.x), divide(v.y, _frozenScale.y), divide(v.z, _frozenScale.z));
  SetRelScale(r);
  if (_relScale == r) _absScale = v;
  _matrixStale = true;
}

void BaseObject::SetAbsRot(const Vector& input) {
  const Vector v = ClampVector(input);
  if (IsTransformLocked() || v == _absRot) return;
  if (!IsFrozen()) {
    SetRelRot(v);
    return;
  }
  // Since absolute is frozen times relative, the inverse is applied from the left; rotations do
  // not commute.
  const Matrix local = _frozenRotMatrixInverse * RotationToMatrix(v, _rotationOrder);
  const Vector r = ClosestRotation(v, MatrixToRotation(local, _rotationOrder), _rotationOrder);
  SetRelRot(r);
  if (_relRot == r) _absRot = v;
  _matrixStale = true;
}

void BaseObject::SetRotationOrder(Int32 order) {
  if (IsTransformLocked() || order == _rotationOrder) return;
  _rotationOrder = order;
  // The orientation stays; only its angles are expressed in the new order.
  _relRot = MatrixToRotation(_relRotMatrix, order);
  // Rebuilt from the converted angles so that matrix and angles agree after rounding.
  _relRotMatrix = RotationToMatrix(_relRot, order);
  if (_frozenFlags & FROZEN_ROTATION) {
    _absRot = ClosestRotation(_relRot, MatrixToRotation(_frozenRotMatrix * _relRotMatrix, order), order);
  } else {
    _absRot = _relRot;
  }
  _matrixStale = true;
}

// --- Matrices

Matrix BaseObject::GetLocalMatrix() const {
  if (_matrixStale) {
    const Matrix r = (_frozenFlags & FROZEN_ROTATION) ? _frozenRotMatrix * _relRotMatrix : _relRotMatrix;
    // Each axis is rotated first and then stretched, so its length is the size of that scale
    // component.
    _localMatrix = Matrix(_absPos, r.axisX * _absScale.x, r.axisY * _absScale.y, r.axisZ * _absScale.z);
    _matrixStale = false;
  }
  return _localMatrix;
}

// Multiplies each ancestor's matrix on the left up to the root. No global result is cached, so a
// moved ancestor shows at the next call.
Matrix BaseObject::GetGlobalMatrix() const {
  Matrix m = GetLocalMatrix();
  for (const BaseObject* up = GetUp(); up; up = up->GetUp()) m = up->GetLocalMatrix() * m;
  return m;
}

Matrix BaseObject::GetParentGlobalMatrix() const {
  const BaseObject* up = GetUp();
  return up ? up->GetGlobalMatrix() : Matrix();
}

void BaseObject::SetGlobalMatrix(const Matrix& input) {
  if (IsTransformLocked()) return;
  Matrix m = input;
  // Removes the parent's global matrix, so that SetLocalMatrix gets a matrix in the parent's
  // space.
  if (const BaseObject* up = GetUp()) m = MatrixInverse(up->GetGlobalMatrix()) * m;
  SetLocalMatrix(m);
}

// Splits the matrix into relative position, angles and scale. Axis lengths carry no sign, so x and
// z keep the signs of the previous scale and y takes whichever sign leaves a pure rotation.
void BaseObject::SetLocalMatrix(const Matrix& input) {
  if (IsTransformLocked()) return;
  Matrix m = input;
  if (IsFrozen()) {
    // Undoes the frozen part in reverse order: the position was added last, so it comes off before
    // the rotation.
    m.off -= _frozenPos;
    m = _frozenRotMatrixInverse * m;
    if (_frozenScale.x != 0.0) m.axisX = m.axisX / _frozenScale.x;
    if (_frozenScale.y != 0.0) m.axisY = m.axisY / _frozenScale.y;
    if (_frozenScale.z != 0.0) m.axisZ = m.axisZ / _frozenScale.z;
  }
  const Float64 lx = Length(m.axisX);
  const Float64 ly = Length(m.axisY);
  const Float64 lz = Length(m.axisZ);
  _relPos = m.off;
  if (_relScale == kZero) {
    _relScale = Vector(lx, ly, lz);
    _relRot = kZero;
  } else {
    Float64 sx = lx;
    Float64 sz = lz;
    Float64 sy = ly;
    // With an old scale of (-1, 1, 1) and axes (-2, 0, 0), (0, 1, 0), (0, 0, 1), x is flipped to
    // (2, 0, 0) and the scale becomes (-2, 1, 1) without any rotation.
    if (_relScale.x < 0.0) {
      m.axisX = -m.axisX;
      sx = -lx;
    }
    if (_relScale.z < 0.0) {
      m.axisZ = -m.axisZ;
      sz = -lz;
    }
    // A negative determinant means mirrored axes, which no angles can express, so the mirroring
    // moves into the y scale.
    if (Dot(Cross(m.axisX, m.axisY), m.axisZ) < 0.0) {
      m.axisY = -m.axisY;
      sy = -ly;
    }
    const Matrix axes(Vector(), NormalizeVector(m.axisX), NormalizeVector(m.axisY), NormalizeVector(m.axisZ));
    _relRot = ClosestRotation(_relRot, MatrixToRotation(axes, _rotationOrder), _rotationOrder);
    _relScale = Vector(sx, sy, sz);
  }
  // Must be set before UpdateAbsolute, which multiplies it with the frozen rotation.
  _relRotMatrix = _relScale == kZero ? Matrix() : RotationToMatrix(_relRot, _rotationOrder);
  UpdateAbsolute();
  _matrixStale = true;
}

}  // namespace scenedoc
