// Three-component vectors: positions, directions, rotations (radians) and RGB colours.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

struct Vector32;

struct Vector {
  Float64 x = 0.0;
  Float64 y = 0.0;
  Float64 z = 0.0;

  constexpr Vector() = default;
  constexpr explicit Vector(Float64 v) : x(v), y(v), z(v) {}
  constexpr Vector(Float64 vx, Float64 vy, Float64 vz) : x(vx), y(vy), z(vz) {}

  // Divides by the length; a vector of length exactly 0 stays as it is.
  void NormalizeInPlace();

  Vector& operator+=(const Vector& b) { x += b.x; y += b.y; z += b.z; return *this; }
  Vector& operator-=(const Vector& b) { x -= b.x; y -= b.y; z -= b.z; return *this; }
  Vector& operator*=(Float64 s) { x *= s; y *= s; z *= s; return *this; }
};

// Single-precision form, as stored in some tags and files.
struct Vector32 {
  Float32 x = 0.0f;
  Float32 y = 0.0f;
  Float32 z = 0.0f;

  constexpr Vector32() = default;
  constexpr Vector32(Float32 vx, Float32 vy, Float32 vz) : x(vx), y(vy), z(vz) {}
};

inline constexpr Vector operator+(const Vector& a, const Vector& b) { return Vector(a.x + b.x, a.y + b.y, a.z + b.z); }
inline constexpr Vector operator-(const Vector& a, const Vector& b) { return Vector(a.x - b.x, a.y - b.y, a.z - b.z); }
inline constexpr Vector operator-(const Vector& a) { return Vector(-a.x, -a.y, -a.z); }
inline constexpr Vector operator*(const Vector& a, Float64 s) { return Vector(a.x * s, a.y * s, a.z * s); }
inline constexpr Vector operator*(Float64 s, const Vector& a) { return Vector(a.x * s, a.y * s, a.z * s); }
inline constexpr Vector operator/(const Vector& a, Float64 s) { return Vector(a.x / s, a.y / s, a.z / s); }

// Exact component-wise comparison (no tolerance): stored values compare by their bits' meaning.
inline constexpr Bool VectorEqual(const Vector& a, const Vector& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline constexpr Bool operator==(const Vector& a, const Vector& b) { return VectorEqual(a, b); }
inline constexpr Bool operator!=(const Vector& a, const Vector& b) { return !VectorEqual(a, b); }
inline constexpr Bool operator==(const Vector32& a, const Vector32& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline constexpr Bool operator!=(const Vector32& a, const Vector32& b) { return !(a == b); }

inline constexpr Float64 Dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline constexpr Vector Cross(const Vector& a, const Vector& b) {
  return Vector(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
inline constexpr Float64 SquaredLength(const Vector& v) { return Dot(v, v); }
Float64 Length(const Vector& v);

// v divided by its length; (0, 0, 0) for a vector of length exactly 0.
Vector NormalizeVector(const Vector& v);

// Each component rounded to single precision.
Vector32 ToVector32(const Vector& v);
inline constexpr Vector ToVector(const Vector32& v) { return Vector(v.x, v.y, v.z); }

}  // namespace scenedoc
