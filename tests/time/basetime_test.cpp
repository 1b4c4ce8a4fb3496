/*
 * Checks that times held as a numerator and denominator survive conversion, comparison, frame
 * snapping and reduction. Expected results mostly sit in tables, and the table loops name their
 * row through SCOPED_TRACE, so a failure points at its case. FromSeconds and FromFraction are
 * expected to deliver reduced fractions, while the setters leave common factors in place; tests
 * that need an unreduced fraction therefore build it with the setters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "c4d_basetime.h"

using scenedoc::BaseTime;
using scenedoc::Float;

namespace {

struct Fraction {
  Float numerator;
  Float denominator;
};

// Compares both parts exactly, not the quotient: 2/4 fails against an expected 1/2, which is how
// the tables pin reduction and keep the sign in the numerator.
void ExpectFraction(const BaseTime& t, Fraction expected) {
  EXPECT_EQ(t.GetNumerator(), expected.numerator);
  EXPECT_EQ(t.GetDenominator(), expected.denominator);
}

}  // namespace

// Seconds become whole milliseconds over 1000 before reduction: 2147484.5 gives 2147484500/1000,
// and dividing both by 500 leaves 4294969/2.
TEST(BaseTimeTest, FromSecondsKeepsMillisecondsInLowestTerms) {
  const struct {
    Float seconds;
    Fraction expected;
  } cases[] = {
      {1.5, {3, 2}},
      {0.0, {0, 1}},
      {0.0004, {0, 1}},       // below a millisecond
      {0.0005, {1, 1000}},    // rounds half up
      {-0.25, {-1, 4}},
      {1.0 / 3.0, {333, 1000}},
      {2e15, {1e15, 1}},      // clamped
      {-2e15, {-1e15, 1}},
      {2147484.5, {4294969, 2}},  // numerator beyond 32 bits still reduces
      {NAN, {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    ExpectFraction(BaseTime::FromSeconds(c.seconds), c.expected);
  }
}

// Both parts are rounded before they are reduced, so 2.6/3.4 passes through 3/3. 30000/1001 has no
// common factor and stays as it is.
TEST(BaseTimeTest, FromFractionRoundsSignsAndReduces) {
  const struct {
    Float numerator, denominator;
    Fraction expected;
  } cases[] = {
      {48, 24, {2, 1}},
      {-3, 6, {-1, 2}},
      {3, -6, {-1, 2}},
      {-3, -6, {1, 2}},
      {1, 0, {1, 1}},      // reported, taken as 1
      {7, 0.4, {7, 1}},    // rounds to 0, taken as 1
      {2.6, 3.4, {1, 1}},  // 3/3
      {0, 5, {0, 1}},
      {30000, 1001, {30000, 1001}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.numerator << "/" << c.denominator);
    ExpectFraction(BaseTime::FromFraction(c.numerator, c.denominator), c.expected);
  }
}

TEST(BaseTimeTest, GetAndGetFrame) {
  const BaseTime third = BaseTime::FromFraction(1, 3);
  EXPECT_DOUBLE_EQ(third.Get(), 1.0 / 3.0);
  EXPECT_EQ(third.GetFrame(25), 8);
  EXPECT_EQ(BaseTime::FromSeconds(-0.5).GetFrame(25), -12);  // -12.5 truncated
  // 30000/1001 times 29.97 is about 898.2, cut to 898.
  EXPECT_EQ(BaseTime::FromFraction(30000, 1001).GetFrame(29.97), 898);

  BaseTime zeroDenominator;
  zeroDenominator.SetNumerator(5);
  EXPECT_EQ(BaseTime().Get(), 0.0);
  // The setter refuses a zero denominator, so Get never divides by it.
  zeroDenominator.SetDenominator(0);
  EXPECT_EQ(zeroDenominator.GetDenominator(), 1.0);
  EXPECT_EQ(zeroDenominator.Get(), 5.0);
  // Huge frame numbers saturate instead of wrapping.
  EXPECT_EQ(BaseTime::FromSeconds(1e15).GetFrame(1e6), 2147483647);
  // Spelled as a subtraction because 2147483648 does not fit a 32-bit int.
  EXPECT_EQ(BaseTime::FromSeconds(-1e15).GetFrame(1e6), -2147483647 - 1);
}

TEST(BaseTimeTest, CompareAndEqualsUseCrossProducts) {
  BaseTime twoSixths;  // built by hand: not reduced
  twoSixths.SetNumerator(2);
  twoSixths.SetDenominator(6);
  const BaseTime third = BaseTime::FromFraction(1, 3);
  const BaseTime half = BaseTime::FromFraction(1, 2);

  // 1 * 6 equals 2 * 3, so the unreduced fraction counts as equal.
  EXPECT_TRUE(third.Equals(twoSixths));
  EXPECT_EQ(third.Compare(twoSixths), 0);
  EXPECT_EQ(third.Compare(half), -1);
  EXPECT_EQ(half.Compare(third), 1);
  EXPECT_FALSE(third.Equals(half));
  EXPECT_TRUE(third < half);
  EXPECT_TRUE(BaseTime::FromSeconds(-1) < BaseTime());
  // 30000 * 1000 against 29970 * 1001 is 30000000 against 29999970: two values that both read as
  // 29.97 still order correctly.
  EXPECT_EQ(BaseTime::FromFraction(30000, 1001).Compare(BaseTime::FromFraction(29970, 1000)), 1);
}

// Snapping floors where GetFrame truncates: -1/3 at 25 fps is -8.33 and becomes frame -9, not -8.
TEST(BaseTimeTest, QuantizeSnapsToWholeFrames) {
  const struct {
    Fraction time;
    Float fps;
    Fraction expected;
  } cases[] = {
      {{1, 3}, 25, {8, 25}},
      {{1, 2}, 24, {1, 2}},     // 12/24 reduced
      {{-1, 3}, 25, {-9, 25}},  // floor, towards the earlier frame
      {{7, 10}, 0, {0, 1}},     // rate below 1 taken as 1: frame 0
      {{5, 2}, 0.5, {2, 1}},
      {{10, 1}, 29.97, {299, 29}},  // the rate's fraction is dropped
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.time.numerator << "/" << c.time.denominator << " at " << c.fps);
    BaseTime t = BaseTime::FromFraction(c.time.numerator, c.time.denominator);
    t.Quantize(c.fps);
    ExpectFraction(t, c.expected);
  }
}

TEST(BaseTimeTest, ReduceHandlesLargeAndTinyParts) {
  BaseTime t;
  t.SetNumerator(6e12);
  t.SetDenominator(4e12);
  t.Reduce();
  EXPECT_DOUBLE_EQ(t.Get(), 1.5);
  EXPECT_EQ(t.GetDenominator(), 2.0);

  // The numerator rounds to 0, and a zero time has the single form 0/1 whatever its denominator
  // was.
  t.SetNumerator(0.0005);
  t.SetDenominator(7);
  t.Reduce();
  ExpectFraction(t, {0, 1});

  // Beyond 1e18 both parts are scaled down first; the value survives.
  t.SetNumerator(3e20);
  t.SetDenominator(1e20);
  t.Reduce();
  EXPECT_NEAR(t.Get(), 3.0, 1e-12);

  t.SetNumerator(INFINITY);
  t.SetDenominator(1);
  t.Reduce();
  ExpectFraction(t, {0, 1});
}
