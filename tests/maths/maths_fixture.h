// Near-equality checks shared by the maths tests.
#pragma once

#include <gtest/gtest.h>

#include "c4d_matrix.h"

namespace scenedoc {

// The tolerance applies to each component on its own, and 0.0 demands equality. EXPECT_NEAR does
// not stop the test, so each differing component is reported.
inline void ExpectNear(const Vector& a, const Vector& b, double eps = 1e-9) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

inline void ExpectNear(const Matrix& a, const Matrix& b, double eps = 1e-9) {
  ExpectNear(a.off, b.off, eps);
  ExpectNear(a.axisX, b.axisX, eps);
  ExpectNear(a.axisY, b.axisY, eps);
  ExpectNear(a.axisZ, b.axisZ, eps);
}

}  // namespace scenedoc
