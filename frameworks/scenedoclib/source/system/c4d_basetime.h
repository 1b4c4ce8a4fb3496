// BaseTime: an exact fraction of seconds, so frame positions at any frame rate survive
// arithmetic and files without rounding. Every operation that builds a time leaves a reduced
// fraction of whole numbers with a denominator of at least 1.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class BaseTime {
 public:
  BaseTime() = default;  // 0/1

  // Seconds at millisecond resolution: 1.5 gives 3/2, 1/3 s gives 333/1000.
  static BaseTime FromSeconds(Float seconds);
  // Both parts rounded to whole numbers; a denominator below 1 is reported and taken as 1.
  static BaseTime FromFraction(Float numerator, Float denominator);

  // Seconds; 0.0 when the denominator is 0.
  Float Get() const;
  Float GetNumerator() const { return _numerator; }
  Float GetDenominator() const { return _denominator; }
  void SetNumerator(Float numerator) { _numerator = numerator; }
  // A denominator below 1 is reported and stored as 1.
  void SetDenominator(Float denominator);

  // The frame at the given frame rate, truncated.
  Int32 GetFrame(Float fps) const;
  // Snaps the time to whole frames of the given rate (a rate below 1 is reported and taken as 1).
  void Quantize(Float fps);
  // Brings the fraction to lowest terms; tiny parts give 0/1.
  void Reduce();

  // -1, 0 or 1 by the cross products of the two fractions.
  Int32 Compare(const BaseTime& other) const;
  Bool Equals(const BaseTime& other) const;
  // Equal numerators and denominators are neither less nor greater; otherwise the floors of the
  // cross products decide.
  static Bool IsLessThan(const BaseTime& a, const BaseTime& b);
  static Bool IsGreaterThan(const BaseTime& a, const BaseTime& b);

  Bool operator==(const BaseTime& other) const { return Equals(other); }
  Bool operator!=(const BaseTime& other) const { return !Equals(other); }
  Bool operator<(const BaseTime& other) const { return Compare(other) < 0; }
  Bool operator>(const BaseTime& other) const { return Compare(other) > 0; }
  Bool operator<=(const BaseTime& other) const { return Compare(other) <= 0; }
  Bool operator>=(const BaseTime& other) const { return Compare(other) >= 0; }

 private:
  Float _numerator = 0.0;
  Float _denominator = 1.0;
};

}  // namespace scenedoc
