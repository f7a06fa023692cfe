// Drawing of a record's curves, and the envelope band between the bounds of
// two- and three-curve records, through the drawing surface. The caller has
// drawn the grid and set the clip rectangle; this draws every point from just
// left of the plot to just right of it and lets the clip cut the rest.
#include <algorithm>

#include "signal_math.h"
#include "zkdraw.h"
#include "zksignal.h"

using namespace zk::signal;

namespace {

// The colour halfway to white, byte by byte.
uint32_t lightened(uint32_t colour) {
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) out |= (((colour >> shift & 0xFF) + 255) / 2) << shift;
  return out;
}

struct Plot {
  const WvRecord* record;
  const WvTrace* trace;
  const GraphRect* rect;
  int16_t xDivs;
  int16_t yDivs;

  int32_t column(int32_t p) const { return WvXvalXcoor(WvPntXval(p, record), trace, rect, xDivs); }
  int32_t row(int32_t level) const { return WvLvlYcoor(level, trace, record, rect, yDivs); }
};

// The range of points to draw: from the one at or left of the plot's left
// edge to the one at or right of its right edge (or the record's last point
// when the trace shows all points), inside the record. False when empty.
bool visiblePoints(const Plot& plot, int32_t& first, int32_t& last) {
  const WvRecord* r = plot.record;
  const WvTrace* t = plot.trace;
  int64_t lo = WvXvalPnt(t->xLeft, r);
  if (WvPntXval(static_cast<int32_t>(lo), r) > t->xLeft) --lo;
  int64_t hi;
  if (t->allPoints != 0) {
    hi = int64_t{r->points} - 1;
  } else {
    const double xr = plot.xDivs * t->xPerDiv + t->xLeft;
    hi = WvXvalPnt(xr, r);
    if (WvPntXval(static_cast<int32_t>(hi), r) < xr) ++hi;
  }
  lo = std::max<int64_t>(lo, 0);
  hi = std::min<int64_t>(hi, int64_t{r->points} - 1);
  if (lo > hi) return false;
  first = static_cast<int32_t>(lo);
  last = static_cast<int32_t>(hi);
  return true;
}

// Follows one curve point by point: a line between two ordinary levels, a
// lone ordinary point as a pixel, nothing for points that stay on the same
// pixel, and the end pixel that a line leaves out.
class LineTracer {
 public:
  LineTracer(ZkDc& dc, uint32_t colour) : dc_(dc), colour_(colour) {}

  void start(int32_t x, int32_t y, int32_t level) {
    x_ = x;
    y_ = y;
    ordinary_ = isOrdinary(level);
    dc_.moveTo(x, y);
  }

  void to(int32_t x, int32_t y, int32_t level) {
    const bool ordinary = isOrdinary(level);
    if (x != x_ || y != y_) {
      if (ordinary_ && ordinary)
        dc_.lineTo(x, y);
      else if (ordinary_)
        dc_.setPixel(x_, y_, colour_);
      else if (ordinary)
        dc_.moveTo(x, y);
    }
    x_ = x;
    y_ = y;
    ordinary_ = ordinary;
  }

  void finish() {
    if (ordinary_) dc_.setPixel(x_, y_, colour_);
  }

 private:
  ZkDc& dc_;
  uint32_t colour_;
  int32_t x_ = 0;
  int32_t y_ = 0;
  bool ordinary_ = false;
};

void drawLine(ZkDc& dc, const Plot& plot, const WvCurve& curve, int32_t first, int32_t last,
              uint32_t colour) {
  CurveView view(curve);
  if (!view.ok()) return;
  LineTracer line(dc, colour);
  // Points beyond the curve's own samples are not measured.
  auto levelAt = [&](int32_t p) { return view.levelAtPoint(p, plot.record->points); };
  if (!view.indexed()) {
    int32_t level = levelAt(first);
    line.start(plot.column(first), plot.row(level), level);
    for (int32_t p = first + 1; p <= last; ++p) {
      level = levelAt(p);
      line.to(plot.column(p), plot.row(level), level);
    }
  } else {
    int32_t point = first;
    int32_t level = levelAt(first);
    line.start(plot.column(point), plot.row(level), level);
    // The walk goes on from the last sample at or before the first point.
    int32_t k = 0;
    while (k < view.samples() && view.point(k) <= first) ++k;
    for (; point < last && k < view.samples(); ++k) {
      point = view.point(k);
      level = view.level(k);
      if (point > last) {
        point = last;
        level = levelAt(last);
      }
      line.to(plot.column(point), plot.row(level), level);
    }
  }
  line.finish();
}

void drawEnvelope(ZkDc& dc, const Plot& plot, const WvCurve& upper, const WvCurve& lower, int32_t first,
                  int32_t last, uint32_t colour) {
  // Both bounds are read point by point, which holds only without index arrays.
  if (upper.indexArray != 0 || lower.indexArray != 0) return;
  CurveView a(upper);
  if (!a.ok()) return;
  CurveView b(lower);
  if (!b.ok()) return;
  const int32_t points = plot.record->points;
  int32_t la = a.levelAtPoint(first, points);
  int32_t lb = b.levelAtPoint(first, points);
  int32_t px = plot.column(first);
  int32_t pya = plot.row(la);
  int32_t pyb = plot.row(lb);
  if (isOrdinary(la) && isOrdinary(lb)) {
    if (pya != pyb) {
      dc.moveTo(px, pya);
      dc.lineTo(px, pyb);
    }
    dc.setPixel(px, pyb, colour);
  }
  bool prevOrdinary = isOrdinary(la) && isOrdinary(lb);
  for (int32_t p = first + 1; p <= last; ++p) {
    la = a.levelAtPoint(p, points);
    lb = b.levelAtPoint(p, points);
    const int32_t x = plot.column(p);
    const int32_t ya = plot.row(la);
    const int32_t yb = plot.row(lb);
    // After a gap the band starts afresh at this point.
    if (!prevOrdinary) {
      px = x;
      pya = ya;
      pyb = yb;
    }
    prevOrdinary = isOrdinary(la) && isOrdinary(lb);
    if (prevOrdinary) {
      if (x == px) {
        if (ya == yb && pya == pyb) {
          dc.setPixel(x, ya, colour);
        } else {
          const int32_t end = std::min(pyb, yb);
          dc.moveTo(x, std::max(pya, ya));
          dc.lineTo(x, end);
          dc.setPixel(x, end, colour);
        }
      } else {
        const ZkPoint corners[4] = {{px, pya}, {px, pyb}, {x, yb}, {x, ya}};
        dc.polygon(corners, 4);
      }
    }
    px = x;
    pya = ya;
    pyb = yb;
  }
}

}  // namespace

ZK_API void WvCvsDraw(ZkDc* dc, const WvRecord* record, const WvTrace* trace, const GraphRect* rect,
                      int16_t xDivs, int16_t yDivs, int32_t colour, int16_t curveCount, int16_t firstCurve) {
  if (dc == nullptr || record->points <= 0) return;
  if (!(yDivs * trace->yPerDiv > 0)) return;
  const Plot plot{record, trace, rect, xDivs, yDivs};
  int32_t first = 0;
  int32_t last = 0;
  if (!visiblePoints(plot, first, last)) return;
  const uint32_t ink = static_cast<uint32_t>(colour) & 0xFFFFFFu;
  if (curveCount >= 2) {
    const uint32_t band = lightened(ink);
    dc->setPen(band, 1);
    dc->setBrush(band);
    drawEnvelope(*dc, plot, record->curves[0], record->curves[curveCount == 2 ? 1 : 2], first, last, band);
  }
  dc->setPen(ink, 1);
  const int lastCurve = std::min(firstCurve + curveCount - 1, 2);
  for (int c = std::max<int>(firstCurve, 0); c <= lastCurve; ++c)
    if (record->curves[c].levelArray != 0) drawLine(*dc, plot, record->curves[c], first, last, ink);
}
