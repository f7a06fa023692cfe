// How the M4x display ranges a value: the range step of an input that
// ranges by itself, the decade of a resistance or capacitance range, and the
// digit counts and exponents from which the engineering prefix follows.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

// value × 10^(2 - step) for a range step from -2 to 6; 0 for any other.
double MetScaleToRange(double value, int16_t step);
// The range step input `input` takes for the value of `text`, from `step`:
// up or down until the scaled value lies between the thresholds, within the
// input's multiplier. An input that does not range by itself keeps `step`.
int16_t MetAutoRange(const QString& text, int16_t step, int16_t input);
// The decade (0 to 5) a resistance or capacitance range takes, from `n`.
int16_t MetDecadeRange(const QString& text, int16_t n, int16_t input);
// -1 below 100, 0 below 1000, one more each decade, at most 7.
int16_t MetIntDigits(const QString& text);
// The decimal exponent of the leading digit, within -18 and 7.
int16_t MetLeadExponent(const QString& text);
// The decades by which the value reaches 0.55: 0 below it, at most 7.
int16_t MetDecadesAbove(const QString& text);
// The engineering exponent that shows a value of decimal exponent k.
int16_t MetEngExponent(int16_t k);
void MetSetThresholds(int16_t low, int16_t high);

// Holds other thresholds while it lives.
class ThresholdScope {
 public:
  ThresholdScope(int16_t low, int16_t high);
  ~ThresholdScope();
  ThresholdScope(const ThresholdScope&) = delete;
  ThresholdScope& operator=(const ThresholdScope&) = delete;

 private:
  int16_t low_;
  int16_t high_;
};

}  // namespace zk
