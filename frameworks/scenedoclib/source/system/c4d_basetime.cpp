/*
 * Holds a time as a fraction of two floats, so that frame steps such as 1/30 need no rounding to a
 * decimal. The factories and Quantize build a fraction and end in Reduce, which cancels the common
 * divisor and turns unusable input into 0/1. SetDenominator stores its value without reducing, so
 * the readers must cope with fractions that are not in lowest terms. Comparisons therefore
 * multiply crosswise instead of comparing the parts.
 */
#include "c4d_basetime.h"

#include <algorithm>
#include <cmath>

#include "c4d_debug.h"

namespace scenedoc {

namespace {

constexpr Float kIntegerLimit = 2147483520.0;  // largest float below 2^31 that truncates safely
constexpr Float kSecondsLimit = 1e15;

}  // namespace

BaseTime BaseTime::FromSeconds(Float seconds) {
  BaseTime t;
  // NaN compares false everywhere and would survive the clamp; it is no time at all.
  if (std::isnan(seconds)) return t;
  // Infinite input is clamped here too, which keeps the numerator within 1e18.
  seconds = std::min(std::max(seconds, -kSecondsLimit), kSecondsLimit);
  // Rounds to whole milliseconds: 0.04 seconds becomes 40/1000, which Reduce turns into 1/25.
  t._numerator = std::floor(seconds * 1000.0 + 0.5);
  t._denominator = 1000.0;
  t.Reduce();
  return t;
}

BaseTime BaseTime::FromFraction(Float numerator, Float denominator) {
  BaseTime t;
  if (std::isnan(numerator) || std::isnan(denominator)) {
    SCENEDOC_DEBUGSTOP("c4d_basetime");
    return t;
  }
  t._numerator = std::floor(std::fabs(numerator) + 0.5);
  t._denominator = std::floor(std::fabs(denominator) + 0.5);
  if (t._denominator < 1.0) {
    SCENEDOC_DEBUGSTOP("c4d_basetime");
    t._denominator = 1.0;
  }
  // The parts were rounded as magnitudes, so the sign is restored here and ends up on the
  // numerator: 3/-4 becomes -3/4, and -3/-4 becomes 3/4.
  if ((numerator >= 0.0) != (denominator >= 0.0)) t._numerator = -t._numerator;
  t.Reduce();
  return t;
}

Float BaseTime::Get() const {
  if (_denominator == 0.0) return 0.0;
  return _numerator / _denominator;
}

void BaseTime::SetDenominator(Float denominator) {
  // The negated test also catches NaN.
  if (!(denominator >= 1.0)) {
    SCENEDOC_DEBUGSTOP("c4d_basetime");
    denominator = 1.0;
  }
  _denominator = denominator;
}

Int32 BaseTime::GetFrame(Float fps) const {
  const Float denominator = std::floor(_denominator);
  if (denominator == 0.0) return 0;
  // At 30 frames per second 1/25 gives 30 / 25 = 1.2, which the final cast cuts to frame 1.
  const Float frame = std::floor(fps * _numerator) / denominator;
  // Out-of-range frames saturate instead of invoking an undefined conversion.
  if (std::isnan(frame)) return 0;
  if (frame <= -2147483648.0) return -2147483647 - 1;
  if (frame >= 2147483647.0) return 2147483647;
  return static_cast<Int32>(frame);
}

void BaseTime::Quantize(Float fps) {
  if (!(fps >= 1.0)) {
    SCENEDOC_DEBUGSTOP("c4d_basetime");
    fps = 1.0;
  }
  const Float denominator = std::floor(_denominator);
  if (denominator < 1.0) {
    // A hand-set denominator below 1 cannot be divided by; such a time is treated as zero.
    SCENEDOC_DEBUGSTOP("c4d_basetime");
    _numerator = 0.0;
  } else {
    // Rounds down to a frame start: 1/25 at 30 gives floor(30 / 25) = 1, stored as 1/30. A
    // negative time moves to the earlier frame.
    _numerator = std::floor(std::floor(fps * _numerator) / denominator);
  }
  _denominator = std::floor(fps);
  Reduce();
}

void BaseTime::Reduce() {
  Float n = std::fabs(_numerator);
  Float d = std::fabs(_denominator);
  // The negated tests send NaN to zero as well.
  if (!(n >= 0.001) || !(d >= 0.001)) {
    _numerator = 0.0;
    _denominator = 1.0;
    return;
  }
  // Below this limit both parts fit an Int32, and negating them cannot overflow.
  if (n < kIntegerLimit && d < kIntegerLimit) {
    Int32 a = static_cast<Int32>(_numerator);
    Int32 b = static_cast<Int32>(_denominator);
    // A denominator between 0.001 and 1 passes the earlier test but truncates to 0 here.
    if (b == 0) {
      _numerator = 0.0;
      _denominator = 1.0;
      return;
    }
    Int32 x = a < 0 ? -a : a;
    Int32 y = b < 0 ? -b : b;
    // Euclid's algorithm leaves the greatest common divisor in x: 40 and 1000 give 40, hence 1/25.
    while (y != 0) {
      const Int32 r = x % y;
      x = y;
      y = r;
    }
    // x is at least 1 here: b is not 0.
    _numerator = static_cast<Float>(a / x);
    _denominator = static_cast<Float>(b / x);
    return;
  }
  if (std::isinf(n) || std::isinf(d)) {
    // No finite fraction to reduce; a time that large is no time.
    _numerator = 0.0;
    _denominator = 1.0;
    return;
  }
  // Scaling both parts by one factor keeps their ratio while bringing the larger down to about
  // 1e18.
  const Float s = 1e18 / std::max(n, d);
  if (s < 1.0) {
    _numerator *= s;
    _denominator *= s;
    n *= s;
    d *= s;
  }
  if (d < 1.0) {
    _denominator = 1.0;
    d = 1.0;
  }
  // The same algorithm on floats: 6e9 and 4e9 leave 2e9 in d, so the result is 3/2. A remainder
  // under 0.5 counts as zero, which keeps rounding residue from becoming the divisor.
  for (;;) {
    const Float r = std::fmod(n, d);
    if (!(r >= 0.5)) break;
    n = d;
    d = r;
  }
  _numerator /= d;
  _denominator /= d;
}

// Cross-multiplying avoids a division: 1/25 against 1/30 compares 30 with 25 and returns 1. This
// relies on positive denominators, since a negative one would flip the order.
Int32 BaseTime::Compare(const BaseTime& other) const {
  if (_numerator == other._numerator && _denominator == other._denominator) return 0;
  const Float left = std::floor(other._denominator * _numerator);
  const Float right = std::floor(_denominator * other._numerator);
  if (left < right) return -1;
  if (left > right) return 1;
  return 0;
}

Bool BaseTime::Equals(const BaseTime& other) const {
  if (_numerator == other._numerator && _denominator == other._denominator) return true;
  // Equal times may be stored differently after SetDenominator: 1/25 and 2/50 both give 50 here.
  return std::floor(_numerator * other._denominator) == std::floor(other._numerator * _denominator);
}

Bool BaseTime::IsLessThan(const BaseTime& a, const BaseTime& b) {
  if (a._numerator == b._numerator && a._denominator == b._denominator) return false;
  // Uses the same floored products as Equals, so two times that Equals accepts are neither less
  // nor greater.
  return std::floor(a._numerator * b._denominator) < std::floor(b._numerator * a._denominator);
}

Bool BaseTime::IsGreaterThan(const BaseTime& a, const BaseTime& b) {
  if (a._numerator == b._numerator && a._denominator == b._denominator) return false;
  return std::floor(a._numerator * b._denominator) > std::floor(b._numerator * a._denominator);
}

}  // namespace scenedoc
