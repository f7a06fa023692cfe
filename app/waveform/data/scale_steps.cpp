/*
 * Produces the round numbers that scales step through. WavScaleStepAbove is the base: it picks the
 * time or decade sequence and applies the cap. WavScaleStepBelow walks upwards with it from a
 * lower start, and WavScaleRoundStep goes one step up and back down to see whether a value is
 * itself a step.
 */
#include "waveform/data/scale_steps.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "services/core/binding/zkbase_exports.h"
#include "services/core/general/numeric.h"

namespace zk {
namespace {

constexpr int16_t kLargestExponent = 300;
// A step walk longer than this has met a value no sequence reaches.
constexpr int kWalkLimit = 4000;
constexpr double kWeek = 604800;
// Ends at four days (345600 s); beyond that timeStepAbove continues in whole weeks.
constexpr std::array<double, 18> kTimeSteps = {2,    5,    10,   20,   30,    60,    120,   300,    600,
                                               1200, 1800, 3600, 7200, 14400, 28800, 86400, 172800, 345600};

bool below(double a, double b, int16_t e) { return GeneralLessTol(a, b, e); }
bool above(double a, double b, int16_t e) { return GeneralGreaterTol(a, b, e); }

double timeStepAbove(double v, int16_t e) {
  for (double step : kTimeSteps) {
    if (below(v, step, e)) return step;
  }
  double weeks = std::floor(v / kWeek) + 1;
  // A value that equals the week mark within tolerance must still move on to the next one.
  if (!below(v, weeks * kWeek, e)) weeks += 1;
  return weeks * kWeek;
}

double decadeStepAbove(double v, int16_t kind, int16_t e, bool twofold) {
  int c = 0;
  // Brings v into 1 to 10 and counts the decades in c; the comparison exponent shifts along, so
  // the tolerance stays the same relative to v. For 30 at exponent 0, v is 3 and c is 1, and the
  // 1-2-5 result is 5 * 10 = 50.
  for (int i = 0; i < kWalkLimit && below(v, 1, static_cast<int16_t>(e - c)); ++i) {
    v *= 10;
    --c;
  }
  for (int i = 0; i < kWalkLimit && GeneralGreaterEqualTol(v, 10, static_cast<int16_t>(e - c)); ++i) {
    v *= 0.1;
    ++c;
  }
  const int16_t ec = static_cast<int16_t>(e - c);
  const double five = kind == kStepDecade124 ? 4 : 5;
  double mantissa = 10;
  if (below(v, 2, ec)) {
    mantissa = 2;
  } else if (below(v, five, ec)) {
    mantissa = five == 5 && twofold && c == e ? 10 : five;
  }
  return WavSnap(mantissa * WavScalePow10(c), WavScalePow10(e));
}

}  // namespace

int16_t WavScaleUsableExponent(int32_t exponent) {
  return static_cast<int16_t>(std::clamp<int32_t>(exponent, -kLargestExponent, kLargestExponent));
}

double WavScalePow10(int32_t exponent) { return std::pow(10.0, WavScaleUsableExponent(exponent)); }

double WavSnap(double v, double step) {
  // A grain far finer than the value has no multiple to round to.
  const double r = libzkbase::GenMultiple(v, step);
  return std::isfinite(r) ? r : v;
}

double WavScaleStepAbove(double v, double cap, int16_t kind, int16_t exponent, bool twofold) {
  const int16_t e = WavScaleUsableExponent(exponent);
  const double smallest = WavScalePow10(e) * (twofold ? 2 : 1);
  v = std::fabs(v);
  if (!std::isfinite(v) || below(v, smallest, e)) return smallest;
  double result = kind == kStepTime && v >= 1 ? timeStepAbove(v, e) : decadeStepAbove(v, kind, e, twofold);
  // The cap must lie above v as well, or the result would not be a step up.
  if (std::isfinite(cap) && above(result, cap, e) && above(cap, v, e)) result = cap;
  return std::isfinite(result) ? result : smallest;
}

double WavScaleStepBelow(double v, double cap, int16_t kind, int16_t exponent, bool twofold) {
  const int16_t e = WavScaleUsableExponent(exponent);
  const double grain = WavScalePow10(e);
  const double x = std::isfinite(v) ? WavSnap(std::fabs(v), grain) : grain;
  // Starts well below x and climbs. For x = 50 in 1-2-5 at exponent 0 the walk goes 15, 20, 50 and
  // returns 20, the last value before x was reached.
  double w = WavSnap(0.3 * x, grain);
  if (below(w, grain, e)) w = grain;
  double previous = w;
  for (int i = 0; i < kWalkLimit; ++i) {
    previous = w;
    w = WavScaleStepAbove(w, cap, kind, e, twofold);
    if (GeneralLessEqualTol(x, w, e)) break;
  }
  return previous;
}

double WavScaleRoundStep(double v, double cap, int16_t kind, int16_t exponent, bool twofold) {
  const int16_t e = WavScaleUsableExponent(exponent);
  const double r = WavScaleStepAbove(v, cap, kind, e, twofold);
  const double d = WavScaleStepBelow(r, cap, kind, e, twofold);
  // For 20 the step above is 50 and the one below that is 20, so 20 stays; for 30 the same pair
  // does not match and 50 is returned.
  if (GeneralNearlyEqual(v, d, e) && !GeneralNearlyEqual(d, 0, e)) return d;
  return r;
}

}  // namespace zk
