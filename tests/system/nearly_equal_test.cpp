/*
 * Pins down the tolerance of the two nearly-equal functions, which compare floating-point numbers
 * by how many representable values lie between them. Each test walks a table of pairs whose
 * distance is built with nextafter, so the limit is hit exactly: seven steps apart is equal, eight
 * is not.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "c4d_system.h"

namespace scenedoc {
namespace {

// Stepping towards plus infinity means that a negative start moves towards zero: -1.0 gets smaller
// in magnitude.
Float64 StepsUp(Float64 v, int steps) {
  for (int i = 0; i < steps; ++i) v = std::nextafter(v, std::numeric_limits<Float64>::infinity());
  return v;
}

// The steps must be taken in Float32: a step of a double near 1 is so small that it would round
// away in a float.
Float32 StepsUp32(Float32 v, int steps) {
  for (int i = 0; i < steps; ++i) v = std::nextafter(v, std::numeric_limits<Float32>::infinity());
  return v;
}

TEST(NearlyEqual, DoublesWithinSevenUnitsInTheLastPlace) {
  struct Case {
    Float64 a, b;
    Bool equal;
  };
  const Float64 inf = std::numeric_limits<Float64>::infinity();
  // Just above zero the representable values are multiples of denorm_min, so denorm_min * 7 is
  // exactly seven steps from 0.0.
  const Case cases[] = {
      {1.0, 1.0, true},
      {1.0, StepsUp(1.0, 7), true},
      {1.0, StepsUp(1.0, 8), false},
      {StepsUp(1.0, 7), 1.0, true},  // symmetric
      {0.0, -0.0, false},            // sign bit makes the patterns far apart
      {1.0, -1.0, false},
      {DBL_MAX, -DBL_MAX, false},    // difference beyond 64 bits must not wrap to "near"
      {-DBL_MAX, DBL_MAX, false},
      {inf, -inf, false},
      {-1.0, StepsUp(-1.0, 7), true},
      {0.0, std::numeric_limits<Float64>::denorm_min() * 7, true},
      {0.0, std::numeric_limits<Float64>::denorm_min() * 8, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DoublesNearlyEqual(c.a, c.b), c.equal) << c.a << " vs " << c.b;
  }
}

TEST(NearlyEqual, FloatsWithinSevenUnitsInTheLastPlace) {
  struct Case {
    Float32 a, b;
    Bool equal;
  };
  const Case cases[] = {
      {1.0f, StepsUp32(1.0f, 7), true},
      {1.0f, StepsUp32(1.0f, 8), false},
      {0.0f, -0.0f, false},
      {FLT_MAX, -FLT_MAX, false},
      {-FLT_MAX, FLT_MAX, false},
      {100.5f, 100.5f, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloatsNearlyEqual(c.a, c.b), c.equal) << c.a << " vs " << c.b;
  }
}

}  // namespace
}  // namespace scenedoc
