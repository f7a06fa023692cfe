#include "main/tests/fuzz/curve_values.h"

#include <algorithm>
#include <cmath>

#include "waveform/data/curve_arrays.h"
#include "waveform/data/waveform_store.h"

namespace zk::fuzz {
namespace {

bool isSpecial(int32_t level) {
  return level == WV_LEVEL_OVERLOAD || level == WV_LEVEL_UNDERLOAD || level == WV_LEVEL_NOT_MEASURED;
}

// The last digit a number of the record is written to, when it is set.
double lastDigit(int16_t exponent) {
  return exponent == kExponentUnset || std::abs(exponent) > 300 ? 0.0 : std::pow(10.0, exponent);
}

bool near(double a, double b, double tolerance) {
  if (a == b) return true;
  if (!std::isfinite(a) || !std::isfinite(b)) return false;
  // Seven significant digits at least, whatever the record's steps.
  const double relative = 1e-6 * std::max(std::fabs(a), std::fabs(b));
  return std::fabs(a - b) <= tolerance + relative;
}

QString told(const CurveValues& c, std::size_t k, const Sample& s) {
  return QStringLiteral("trace %1 curve %2 sample %3: x %4, y %5, special %6")
      .arg(c.trace)
      .arg(c.curve)
      .arg(k)
      .arg(s.x, 0, 'g', 9)
      .arg(s.y, 0, 'g', 9)
      .arg(s.special);
}

}  // namespace

std::vector<CurveValues> CurveValuesOf(int16_t n) {
  std::vector<CurveValues> curves;
  WavForEachTrace(n, [&](int16_t t, const WvTrace&) {
    const WvRecord* record = WavTraceShownRecord(t);
    if (record == nullptr) return;
    for (int c = 0; c < 3; ++c) {
      const WvCurve& curve = record->curves[c];
      if (curve.hidden != 0 || curve.levelArray == 0) continue;
      const CurveSamples read = WavCurveRead(curve);
      if (!read.ok) continue;
      CurveValues values;
      values.trace = t;
      values.curve = c;
      values.xTolerance = std::fabs(record->xPerPoint) + lastDigit(record->xStepExp);
      values.yTolerance = std::fabs(record->yPerLevel) + lastDigit(record->yStepExp);
      for (int32_t k = 0; k < read.size(); ++k) {
        const int32_t level = read.levels[static_cast<std::size_t>(k)];
        Sample s;
        s.x = static_cast<double>(read.point(k)) * record->xPerPoint + record->xStart;
        if (isSpecial(level)) {
          s.special = level;
        } else {
          s.y = static_cast<double>(level) * record->yPerLevel + record->yOffset;
        }
        values.samples.push_back(s);
      }
      curves.push_back(std::move(values));
    }
  });
  return curves;
}

std::optional<QString> FirstValueDifference(const std::vector<CurveValues>& before,
                                            const std::vector<CurveValues>& after) {
  if (before.size() != after.size())
    return QStringLiteral("%1 curves, then %2").arg(before.size()).arg(after.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    const CurveValues& a = before[i];
    const CurveValues& b = after[i];
    if (a.samples.size() != b.samples.size())
      return QStringLiteral("trace %1 curve %2: %3 samples, then %4")
          .arg(a.trace)
          .arg(a.curve)
          .arg(a.samples.size())
          .arg(b.samples.size());
    const double xTolerance = std::max(a.xTolerance, b.xTolerance);
    const double yTolerance = std::max(a.yTolerance, b.yTolerance);
    for (std::size_t k = 0; k < a.samples.size(); ++k) {
      const Sample& s = a.samples[k];
      const Sample& t = b.samples[k];
      const bool same = s.special == t.special && near(s.x, t.x, xTolerance) &&
                        (s.special != 0 || near(s.y, t.y, yTolerance));
      if (!same) return told(a, k, s) + QStringLiteral("; then ") + told(b, k, t);
    }
  }
  return std::nullopt;
}

}  // namespace zk::fuzz
