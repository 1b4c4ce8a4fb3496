// CornerVectors: four vectors, one per polygon corner a, b, c, d; a triangle leaves d zero. The
// record normal and UVW tags exchange per polygon.
#pragma once

#include "c4d_vector.h"

namespace scenedoc {

struct CornerVectors {
  Vector a;
  Vector b;
  Vector c;
  Vector d;

  constexpr CornerVectors() = default;
  constexpr CornerVectors(const Vector& va, const Vector& vb, const Vector& vc, const Vector& vd)
      : a(va), b(vb), c(vc), d(vd) {}
  constexpr CornerVectors(const Vector& va, const Vector& vb, const Vector& vc) : a(va), b(vb), c(vc) {}
};

}  // namespace scenedoc
