/*
 * Turns the shown curves of a waveform window into samples with their written digits, and finds
 * the first place where two such lists part. CurveValuesOf walks the traces and scales each point
 * and level by the record's factors; digitsOf then fixes the text. FirstValueDifference pairs
 * curves and samples by position and compares those texts, not the doubles.
 */
#include "main/tests/fuzz/curve_values.h"

#include <algorithm>
#include <cmath>

#include "waveform/data/curve_arrays.h"
#include "waveform/data/point_values.h"
#include "waveform/data/waveform_store.h"

namespace zk::fuzz {
namespace {

bool isSpecial(int32_t level) {
  return level == WV_LEVEL_OVERLOAD || level == WV_LEVEL_UNDERLOAD || level == WV_LEVEL_NOT_MEASURED;
}

// The value with the digits of its last digit at 10^exponent; with no
// exponent set, nine significant digits.
QString digitsOf(double value, int16_t exponent) {
  // Infinities and NaN leave here, as they could not be cast to an integer below.
  if (!std::isfinite(value)) return QString::number(value);
  if (exponent == kExponentUnset || std::abs(exponent) > 300) return QString::number(value, 'g', 9);
  // With exponent -3, 1.234 scales to 1234 and is written "1234e-3".
  const double scaled = std::round(value / std::pow(10.0, exponent));
  // From 1e15 on, the scaled number nears the end of a double's exact integers and could outgrow
  // qlonglong, so 15 significant digits are written instead.
  if (std::fabs(scaled) >= 1e15) return QString::number(value, 'g', 15);
  return QStringLiteral("%1e%2").arg(static_cast<qlonglong>(scaled)).arg(exponent);
}

QString told(const CurveValues& c, std::size_t k, const Sample& s) {
  return QStringLiteral("trace %1 curve %2 sample %3: x %4, y %5, special %6")
      .arg(c.trace)
      .arg(c.curve)
      .arg(k)
      .arg(s.xDigits)
      .arg(s.yDigits)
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
      // A curve that fails to read is left out, so it shows up later as a different number of
      // curves.
      if (!read.ok) continue;
      CurveValues values;
      values.trace = t;
      values.curve = c;
      for (int32_t k = 0; k < read.size(); ++k) {
        const int32_t level = read.levels[static_cast<std::size_t>(k)];
        Sample s;
        const int32_t point = read.point(k);
        s.x = static_cast<double>(point) * record->xPerPoint + record->xStart;
        s.xDigits = digitsOf(s.x, record->xStepExp);
        // A special level is no measurement, so it is never scaled: y stays 0 and yDigits empty.
        if (isSpecial(level)) {
          s.special = level;
        } else {
          s.y = static_cast<double>(level) * record->yPerLevel + record->yOffset;
          double written = 0;
          int16_t lastDigit = 0;
          // Only curve 0 asks for a point's written value; a result of 0 falls back to the scaled
          // level at the record's last digit.
          s.yDigits = c == 0 && WavPointValueForTable(record, point, &written, &lastDigit) != 0
                          ? digitsOf(written, lastDigit)
                          : digitsOf(s.y, record->yStepExp);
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
  // The sizes must match before the loop, which indexes both lists with one counter.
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
    for (std::size_t k = 0; k < a.samples.size(); ++k) {
      const Sample& s = a.samples[k];
      const Sample& t = b.samples[k];
      // A change too small to alter the written digits counts as the same.
      const bool same =
          s.special == t.special && s.xDigits == t.xDigits && (s.special != 0 || s.yDigits == t.yDigits);
      if (!same) return told(a, k, s) + QStringLiteral("; then ") + told(b, k, t);
    }
  }
  return std::nullopt;
}

}  // namespace zk::fuzz
