// Value and coordinate conversions: points, samples, levels, X and Y values
// and pixels of a plot rectangle. Everything that relates a waveform's numbers
// to the screen goes through here, so the picture, the cursors, the tables and
// the upload agree to the pixel and to the level.
#include <cmath>

#include "plot_scale.h"
#include "zksignal.h"

using namespace zk::signal;

ZK_API int16_t WvLvlValid(int32_t level) { return isOrdinary(level) ? ZK_TRUE : ZK_FALSE; }

ZK_API double WvPntXval(int32_t point, const WvRecord* record) { return pointX(point, *record); }

// The result is held to 0..0x7FFFFFFF but not to the record's point count, so a caller that
// indexes with it must bound it itself, as visiblePoints does. A zero step gives point 0.
ZK_API int32_t WvXvalPnt(double x, const WvRecord* record) {
  if (record->xPerPoint == 0) return 0;
  const double q = (x - record->xStart) / record->xPerPoint;
  // Tested before the cast, because converting a double outside the int32_t range is undefined.
  if (q > 2147483647.0) return 0x7FFFFFFF;
  if (!(q >= 0)) return 0;  // also NaN
  return static_cast<int32_t>(roundHalfUp(q));
}

ZK_API int32_t WvXvalSmp(double x, const WvRecord* record) {
  if (record->xPerPoint == 0) return 0;
  const double q = (x - record->xStart) / record->xPerPoint;
  if (!(q > 0)) return 0;
  if (q >= 2147483647.0) return 0x7FFFFFFF;
  const WvCurve& curve = record->curves[0];
  if (curve.indexArray == 0) return static_cast<int32_t>(roundHalfUp(q));
  const int32_t p = static_cast<int32_t>(q);
  CurveView view(curve);
  if (!view.ok()) return 0;
  int32_t k = 0;
  for (; k < view.samples(); ++k) {
    if (p <= view.point(k)) {
      if (p < view.point(k)) --k;
      break;
    }
  }
  // A point before the first sample leaves k at -1 and one past the last leaves it at the sample
  // count; both give sample 0.
  return k < 0 || k >= view.samples() ? 0 : k;
}

ZK_API int32_t WvXvalXcoor(double x, const WvTrace* trace, const GraphRect* rect, int16_t xDivs) {
  return ColumnScale(*trace, *rect, xDivs)(x);
}

// The left edge maps to xLeft and the right edge to xLeft + xDivs * xPerDiv. With edges 100 and
// 500, 10 divisions of 2 and xLeft -10, column 200 gives 10 * 0.25 * 2 - 10 = -5.
ZK_API double WvXcoorXval(int32_t column, const WvTrace* trace, const GraphRect* rect, int16_t xDivs) {
  const int64_t width = int64_t{rect->right} - rect->left;
  if (width == 0) return trace->xLeft;
  return xDivs * (static_cast<double>(int64_t{column} - rect->left) / static_cast<double>(width)) *
             trace->xPerDiv +
         trace->xLeft;
}

ZK_API int32_t WvSmpXcoor(int32_t sample, const WvTrace* trace, const WvRecord* record, const GraphRect* rect,
                          int16_t xDivs) {
  int32_t point = sample;
  if (record->curves[0].indexArray != 0) {
    CurveView view(record->curves[0]);
    // A sample outside the curve falls back to point 0, so the caller gets that point's column and
    // no error.
    point = view.ok() && sample >= 0 && sample < view.samples() ? view.point(sample) : 0;
  }
  return WvXvalXcoor(WvPntXval(point, record), trace, rect, xDivs);
}

ZK_API double WvLvlYval(int32_t level, const WvRecord* record) {
  return levelY(level, record->yPerLevel, record->yOffset);
}

ZK_API int32_t WvYvalLvl(double y, const WvRecord* record) {
  if (record->yPerLevel == 0) return kNotMeasured;
  const double q = (y - record->yOffset) / record->yPerLevel;
  // NaN must leave here: it would pass the clamp and both range tests and reach the cast.
  if (std::isnan(q)) return kNotMeasured;
  // A value that rounds onto one of the special codes is out of range too.
  const double r = roundHalfAway(std::clamp(q, -3e9, 3e9));
  if (r > kHighestLevel) return kOverload;
  if (r < kLowestLevel) return kUnderload;
  return static_cast<int32_t>(r);
}

ZK_API int32_t WvLvlYcoor(int32_t level, const WvTrace* trace, const WvRecord* record, const GraphRect* rect,
                          int16_t yDivs) {
  return RowScale(*trace, *record, *rect, yDivs)(level);
}

// Rows grow downwards, so the top edge holds the highest value, half the divisions above yCentre.
ZK_API double WvYcoorYval(int32_t row, const WvTrace* trace, const GraphRect* rect, int16_t yDivs) {
  const double top = yDivs * trace->yPerDiv / 2 + trace->yCentre;
  const int64_t height = int64_t{rect->bottom} - rect->top;
  if (height == 0) return trace->yCentre;
  return top - yDivs * (static_cast<double>(int64_t{row} - rect->top) / static_cast<double>(height)) *
                   trace->yPerDiv;
}

ZK_API int32_t WvSmpYcoor(int32_t sample, int16_t curve, const WvTrace* trace, const WvRecord* record,
                          const GraphRect* rect, int16_t yDivs) {
  if (curve < 0 || curve > 2 || record->curves[curve].levelArray == 0) return kRowNone;
  int32_t level = kNotMeasured;
  {
    CurveView view(record->curves[curve]);
    if (!view.ok() || sample < 0 || sample >= view.samples()) return kRowNone;
    level = view.level(sample);
  }
  // Special levels have no row; WvDistance recognises kRowNone and measures to the other end point
  // alone.
  if (!isOrdinary(level)) return kRowNone;
  return WvLvlYcoor(level, trace, record, rect, yDivs);
}

ZK_API int32_t WvXvalLvl(double x, int16_t curve, const WvRecord* record) {
  if (curve < 0 || curve > 2) return kNotMeasured;
  // WvXvalPnt turns anything left of the start into point 0, which would report the first level
  // for an x outside the record.
  if (x < WvPntXval(0, record)) return kNotMeasured;
  CurveView view(record->curves[curve]);
  return levelAtPoint(view, WvXvalPnt(x, record), record->points);
}
