// Rounding, saturation and locked curve access shared by the conversions,
// statistics, drawing and upload code.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "zkbase.h"
#include "zksignal.h"

namespace zk::signal {

constexpr int32_t kOverload = WV_LEVEL_OVERLOAD;
constexpr int32_t kUnderload = WV_LEVEL_UNDERLOAD;
constexpr int32_t kNotMeasured = WV_LEVEL_NOT_MEASURED;
// Ordinary levels lie strictly between underload and overload.
constexpr int32_t kLowestLevel = kUnderload + 1;
constexpr int32_t kHighestLevel = kOverload - 1;
// Pixel rows outside every picture: no point (or below everything), above everything.
constexpr int32_t kRowNone = 0x7FFFFFFF;
constexpr int32_t kRowAbove = static_cast<int32_t>(0x80000000u);
constexpr int32_t kPixelLimit = 32767;

inline bool isOrdinary(int32_t level) { return WvLevelIsOrdinary(level); }

// Add one half and drop the fraction toward zero (so -2.7 gives -2). The
// caller keeps q inside the int32 range.
inline double roundHalfUp(double q) { return std::trunc(q + 0.5); }
// Away from zero at one half.
inline double roundHalfAway(double q) { return q >= 0 ? std::trunc(q + 0.5) : std::trunc(q - 0.5); }

inline int32_t clampPixel(double v) {
  return static_cast<int32_t>(std::clamp(v, -double{kPixelLimit}, double{kPixelLimit}));
}

using CurveView = WvCurveView;

// The level of `curve` at point p, from its first sample k at or after p:
// the sample there, or between two samples the interpolated level; not
// measured past the last sample, before the first or next to a special level.
inline int32_t interpolate(const CurveView& curve, int32_t k, int32_t p) {
  if (k >= curve.samples()) return kNotMeasured;
  if (curve.point(k) == p) return curve.level(k);
  if (k == 0) return kNotMeasured;
  const int32_t l0 = curve.level(k - 1);
  const int32_t l1 = curve.level(k);
  if (!isOrdinary(l0) || !isOrdinary(l1)) return kNotMeasured;
  const int64_t p0 = curve.point(k - 1);
  const int64_t p1 = curve.point(k);
  if (p1 <= p0) return kNotMeasured;
  const double part =
      static_cast<double>(p - p0) / static_cast<double>(p1 - p0) * static_cast<double>(int64_t{l1} - l0);
  // The level itself is rounded, not the step from l0: a step rounded on
  // its own comes out one level high on every falling segment (-100 would
  // give -99). Floor keeps halves going up below zero as well, so a segment
  // gives the same levels wherever it lies. The result stays between l0
  // and l1.
  return static_cast<int32_t>(std::floor(static_cast<double>(l0) + part + 0.5));
}

// The level at point p of a record with `points` points: the sample there,
// or between two samples of an index array the interpolated level; not
// measured outside the record, outside the curve's own samples, before the
// first sample or next to a special level.
inline int32_t levelAtPoint(const CurveView& curve, int32_t p, int32_t points) {
  if (!curve.ok() || p < 0 || p >= points) return kNotMeasured;
  if (!curve.indexed()) return p < curve.samples() ? curve.level(p) : kNotMeasured;
  const int32_t* idx = curve.points();
  const int32_t k = static_cast<int32_t>(std::lower_bound(idx, idx + curve.samples(), p) - idx);
  return interpolate(curve, k, p);
}

}  // namespace zk::signal
