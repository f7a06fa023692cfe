/*
 * Finds the range step, decade or prefix exponent that fits a value by counting powers of ten
 * against limits. MetAutoRange and MetDecadeRange do this only for an input with autoRange set,
 * and they compare against rangeLow and rangeHigh in the shared meterState. Thresholds other than
 * the current ones must therefore be set before the call, which ThresholdScope does for a limited
 * time. The other calculations depend on their arguments alone.
 */
#include "meter/format/range_helpers.h"

#include <algorithm>
#include <cmath>

#include "meter/data/reading_table.h"
#include "meter/data/value_numbers.h"
#include "services/core/strings/value_text.h"

namespace zk {
namespace {

const InputRange& inputOf(int16_t input) { return meterState().inputs[input == 1 ? 1 : 0]; }

double magnitudeOf(const QString& text) { return std::fabs(MetNumberOf(text)); }

// The count of decades from `first` that |v| reaches, from 0 up to `most`.
int16_t decadesFrom(double v, double first, int16_t most) {
  int16_t n = 0;
  for (double limit = first; n < most && v >= limit; limit *= 10) ++n;
  return n;
}

}  // namespace

double MetScaleToRange(double value, int16_t step) {
  if (step < -2 || step > 6) return 0;
  return scaleByPowerOfTen(value, 2 - step);
}

int16_t MetAutoRange(const QString& text, int16_t step, int16_t input) {
  const InputRange& in = inputOf(input);
  if (!in.autoRange) return step;
  const MeterState& m = meterState();
  const double v = MetNumberOf(text);
  double t = std::fabs(MetScaleToRange(v, step));
  // The multiplier bounds the steps: 0 or less allows 0 to 1, while 2 allows 1 to 4. The bounds
  // also end the loops for a zero, which no multiplying by ten lifts to rangeLow.
  const int16_t highest = in.multiplier <= 0 ? int16_t{1} : int16_t(in.multiplier + 2);
  const int16_t lowest = in.multiplier <= 0 ? int16_t{0} : int16_t(in.multiplier - 1);
  const int16_t start = step;
  bool moved = false;
  if (t > m.rangeHigh) {
    while (t > m.rangeHigh && step < highest) {
      t /= 10;
      ++step;
      moved = true;
    }
  } else {
    while (t < m.rangeLow && step > lowest) {
      t *= 10;
      --step;
      moved = true;
    }
  }
  // Reached without a move when the value fits at `step` or a bound stopped it; the step the input
  // already has then wins if the value fits there too.
  if (!moved && start != in.rangeStep) {
    const double own = std::fabs(MetScaleToRange(v, in.rangeStep));
    if (own >= m.rangeLow && own <= m.rangeHigh) step = in.rangeStep;
  }
  return step;
}

int16_t MetDecadeRange(const QString& text, int16_t n, int16_t input) {
  if (!inputOf(input).autoRange) return n;
  const MeterState& m = meterState();
  double d = std::fabs(scaleByPowerOfTen(MetNumberOf(text), -n));
  const double high = 10.0 * m.rangeHigh;
  const double low = 10.0 * m.rangeLow;
  if (d > high) {
    while (d > high && n < 5) {
      d /= 10;
      ++n;
    }
  } else {
    while (d < low && n > 0) {
      d *= 10;
      --n;
    }
  }
  return n;
}

// 12345 reaches 100, 1000 and 10000, so the count 3 gives 2.
int16_t MetIntDigits(const QString& text) { return int16_t(decadesFrom(magnitudeOf(text), 100, 8) - 1); }

int16_t MetLeadExponent(const QString& text) {
  const double v = magnitudeOf(text);
  if (v == 0 || !std::isfinite(v)) return v == 0 ? int16_t{-18} : int16_t{7};
  // log10 can land a hair below a power of ten; the digit count decides.
  int k = int(std::floor(std::log10(v)));
  if (scaleByPowerOfTen(1, k + 1) <= v) ++k;
  if (scaleByPowerOfTen(1, k) > v) --k;
  return int16_t(std::clamp(k, -18, 7));
}

int16_t MetDecadesAbove(const QString& text) { return decadesFrom(magnitudeOf(text), 0.55, 7); }

int16_t MetEngExponent(int16_t k) {
  if (k >= 6) return 6;
  if (k >= 3) return 3;
  if (k >= 0) return 0;
  if (k >= -5) return -3;
  // Tenths and hundredths take the prefix below, so 0.05 (k = -2) gets -3 and reads 50; k = -7
  // stays at -6 and reads as tenths.
  if (k <= -18) return -18;
  // -6 to -8 give -6, ..., -15 to -17 give -15.
  return int16_t(-3 * ((-k) / 3));
}

void MetSetThresholds(int16_t low, int16_t high) {
  meterState().rangeLow = low;
  meterState().rangeHigh = high;
}

// The old thresholds are read in the initializers, before the body overwrites them. Nested scopes
// must end in reverse order, or an inner pair is left standing.
ThresholdScope::ThresholdScope(int16_t low, int16_t high)
    : low_(meterState().rangeLow), high_(meterState().rangeHigh) {
  MetSetThresholds(low, high);
}

ThresholdScope::~ThresholdScope() { MetSetThresholds(low_, high_); }

}  // namespace zk
