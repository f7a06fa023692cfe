#include "spectrum/axes/spectrum_y_scale.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "services/core/strings/value_text.h"
#include "spectrum/axes/spectrum_bars.h"
#include "spectrum/axes/spectrum_value_texts.h"
#include "spectrum/calc/spectrum_reads.h"
#include "waveform/waveform_access.h"

namespace zk::spectrum {
namespace {

constexpr double kLargestRms = 1e10;
constexpr int32_t kFloorLevels = 255;
// The label step is raised until its label shows it exactly; a text that
// never reads back that way must not hold the paint for ever.
constexpr int kStepTries = 64;

double largestOfAll(const SpSettings& s, const SpData& d) {
  return FftMaxMagnitude(s, d, 1, FftScaleBarCount(s, d));
}

double storedTop(const SpSettings& s) {
  switch (s.yScale) {
    case SP_Y_SCALE_DB:
      return s.yMaxDb;
    case SP_Y_SCALE_RMS:
      return s.yMaxRms;
    case SP_Y_SCALE_AMPLITUDE:
      return s.yMaxAmpl;
    default:
      return s.yMaxPerc;
  }
}

// The value the label of a Y step shows. The prefix is read from the text
// before the Y unit only: a unit whose first letter looks like a prefix (a
// unit "m", or "pk" after an empty unit) must not rescale the number.
bool labelValue(double step, const SpSettings& s, const SpData& d, double& value) {
  QString unit;
  QString text;
  int16_t exponent = 0;
  if (s.yScale == SP_Y_SCALE_RMS || s.yScale == SP_Y_SCALE_AMPLITUDE) {
    text = FftScaleAmplitudeText(step, s, d, unit);
    const QString yUnit = WvText(s.yUnit);
    if (unit.endsWith(yUnit)) exponent = StringsPrefixExponent(unit.chopped(yUnit.size()));
  } else {
    text = FftScaleYValueText(step, s, d, unit, 0);
  }
  if (!StringsToDouble(text, value)) return false;
  value = scaleByPowerOfTen(value, exponent);
  return true;
}

}  // namespace

double FftScaleYLowerBound(const SpSettings& s, const SpData& d) {
  if (s.yScale != SP_Y_SCALE_DB) return 0;
  const double levels = std::min(d.record.fullScale, kFloorLevels);
  int32_t h = 1;
  const double root10 = std::sqrt(10.0);
  for (double p = root10; p < levels; p *= root10) ++h;
  return -10.0 * h;
}

double FftScaleYUpperBound(const SpSettings& s) {
  switch (s.yScale) {
    case SP_Y_SCALE_DB:
      return 0;
    case SP_Y_SCALE_RMS:
      return kLargestRms;
    case SP_Y_SCALE_AMPLITUDE:
      return std::numbers::sqrt2 * kLargestRms;
    default:
      return 100;
  }
}

double FftScaleToYUnits(const SpSettings& s, const SpData& d, double x, double low, double high, double ref) {
  if (!(low < high)) {
    low = FftScaleYLowerBound(s, d);
    high = FftScaleYUpperBound(s);
  }
  if (ref == 0) ref = largestOfAll(s, d);
  double y = 0;
  switch (s.yScale) {
    case SP_Y_SCALE_PERCENT:
      y = ref == 0 ? high : x / ref * 100;
      break;
    case SP_Y_SCALE_DB: {
      if (ref <= 0) {
        y = high;
        break;
      }
      const double t = x / ref;
      // The signed DC line can be negative: no level in dB, the floor.
      y = t <= 0 ? low : std::log(t) * 20 / std::numbers::ln10;
      break;
    }
    case SP_Y_SCALE_RMS:
      y = x;
      break;
    default:
      y = x * std::numbers::sqrt2;
  }
  if (std::isnan(y)) return low;
  return std::max(std::min(y, high), low);
}

double FftScaleYTop(const SpSettings& s, const SpData& d) {
  if (d.status != SP_STATUS_VALID) return 100;
  double v = storedTop(s);
  if (v == 0) {
    v = s.yMaxRms;
    if (v == 0) v = s.yMaxAmpl / std::numbers::sqrt2;
    if (v == 0) v = largestOfAll(s, d) * s.yMaxPerc / 100;
    if (v == 0) v = FftScaleLargestShown(s, d);
    v = FftScaleToYUnits(s, d, v, 0, 0, 0);
  }
  const double floor = FftScaleYLowerBound(s, d);
  v = std::max(std::min(v, FftScaleYUpperBound(s)), floor);

  double step = v / kSpYDivisions;
  double shown = step;
  for (int i = 0; i < kStepTries; ++i) {
    if (!labelValue(step, s, d, shown)) {
      shown = step;
      break;
    }
    if (shown >= step) break;
    step = 2 * step - shown;
  }
  v = kSpYDivisions * shown;
  if (s.yScale == SP_Y_SCALE_PERCENT) v = std::max(v, 10.0);
  if (s.yScale == SP_Y_SCALE_DB) v = std::max(v, floor + 10);
  return v;
}

}  // namespace zk::spectrum
