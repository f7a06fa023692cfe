// Drawing of a record's curves, and the envelope band between the bounds of
// two- and three-curve records, through the drawing surface. The caller has
// drawn the grid and set the clip rectangle; this draws every point from just
// left of the plot to just right of it and lets the clip cut the rest.
//
// A long record puts dozens of points on one pixel column. Everything drawn
// here in one colour is opaque, so the picture is the union of the pixels
// asked for and their order does not matter: the vertical pieces of a column
// (the band's runs, a curve's steps up and down, its lone pixels) are
// gathered and drawn as a few runs once the walk leaves the column. Lines
// between columns and the band's polygons go out as they come. The pixels
// are exactly those of drawing every point on its own.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "plot_scale.h"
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

// The pixels of one picture, exactly those of the coordinate exports, at a
// small part of their cost. Rows are kept per level: a record has few
// distinct levels and its curves share them. Columns are kept per run of
// points: every step of the column formula keeps or reverses the order of
// finite values, so the points on one column form one unbroken run, found by
// a few look-ups instead of one per point.
class Plot {
 public:
  Plot(const WvRecord& record, const WvTrace& trace, const GraphRect& rect, int16_t xDivs, int16_t yDivs,
       int32_t last)
      : record(record), columns_(trace, rect, xDivs), rows_(trace, record, rect, yDivs), last_(last) {
    // A zero or endless scale, or X values that are not all finite, may
    // give a column of no number somewhere in the middle.
    const double span = xDivs * trace.xPerDiv;
    monotone_ = span != 0 && std::isfinite(span) && std::isfinite(trace.xLeft) &&
                std::isfinite(pointX(0, record)) && std::isfinite(pointX(last, record));
    for (uint32_t i = 0; i < kRowSlots; ++i) rowSlots_[i] = {static_cast<int32_t>(i + 1), 0};
  }
  Plot(const Plot&) = delete;
  Plot& operator=(const Plot&) = delete;

  int32_t column(int32_t p) {
    if (p >= runFirst_ && p <= runLast_) return runColumn_;
    const int32_t c = columnOf(p);
    if (!monotone_ || p < 0 || p > last_) return c;
    // The run is bracketed between a point known on it and one known past
    // it: the last run's length is the first guess, then doubling steps,
    // then halving.
    int32_t on = p;
    int32_t off = last_ + 1;
    auto probe = [&](int64_t q) {
      if (q <= on || q >= off) return;
      if (columnOf(static_cast<int32_t>(q)) == c)
        on = static_cast<int32_t>(q);
      else
        off = static_cast<int32_t>(q);
    };
    probe(int64_t{p} + runLength_ - 1);
    probe(int64_t{p} + runLength_);
    if (off - on > 1) probe(int64_t{on} + 1);
    if (off - on > 1) probe(int64_t{off} - 1);
    for (int64_t step = 2; off - on > 1; step *= 2) {
      const int32_t before = on;
      probe(int64_t{on} + step);
      if (on == before) break;
    }
    while (off - on > 1) probe(on + (int64_t{off} - on) / 2);
    runFirst_ = p;
    runLast_ = on;
    runColumn_ = c;
    runLength_ = on - p + 1;
    return c;
  }

  int32_t row(int32_t level) {
    RowSlot& slot = rowSlots_[static_cast<uint32_t>(level) % kRowSlots];
    if (slot.level != level) slot = {level, rows_(level)};
    return slot.row;
  }

  const WvRecord& record;

 private:
  int32_t columnOf(int32_t p) const { return columns_(pointX(p, record)); }

  static constexpr uint32_t kRowSlots = 1024;
  struct RowSlot {
    int32_t level;
    int32_t row;
  };

  ColumnScale columns_;
  RowScale rows_;
  int32_t last_;
  bool monotone_ = false;
  int32_t runFirst_ = 1;
  int32_t runLast_ = 0;
  int32_t runColumn_ = 0;
  int32_t runLength_ = 1;
  // Each slot starts with a level that belongs to another slot, so that no
  // look-up finds a row it did not store.
  RowSlot rowSlots_[kRowSlots];
};

// The range of points to draw: from the one at or left of the plot's left
// edge to the one at or right of its right edge (or the record's last point
// when the trace shows all points), inside the record. False when empty.
bool visiblePoints(const WvRecord& r, const WvTrace& t, int16_t xDivs, int32_t& first, int32_t& last) {
  int64_t lo = WvXvalPnt(t.xLeft, &r);
  if (pointX(static_cast<int32_t>(lo), r) > t.xLeft) --lo;
  int64_t hi;
  if (t.allPoints != 0) {
    hi = int64_t{r.points} - 1;
  } else {
    const double xr = xDivs * t.xPerDiv + t.xLeft;
    hi = WvXvalPnt(xr, &r);
    if (pointX(static_cast<int32_t>(hi), r) < xr) ++hi;
  }
  lo = std::max<int64_t>(lo, 0);
  hi = std::min<int64_t>(hi, int64_t{r.points} - 1);
  if (lo > hi) return false;
  first = static_cast<int32_t>(lo);
  last = static_cast<int32_t>(hi);
  return true;
}

// The vertical runs of one pixel column, in one colour: overlapping and
// touching runs become one, drawn when the column changes or at the end.
class ColumnRuns {
 public:
  ColumnRuns(ZkDc& dc, uint32_t colour) : dc_(dc), colour_(colour) {}
  ColumnRuns(const ColumnRuns&) = delete;
  ColumnRuns& operator=(const ColumnRuns&) = delete;
  ~ColumnRuns() { flush(); }

  // Rows a to b of column x, both included, in either order.
  void add(int32_t x, int32_t a, int32_t b) {
    if (a > b) std::swap(a, b);
    // A curve mostly moves on from where it was: grow the latest run.
    if (open_ && x == x_ && a <= int64_t{latest_.last} + 1 && b >= int64_t{latest_.first} - 1) {
      latest_.first = std::min(latest_.first, a);
      latest_.last = std::max(latest_.last, b);
      return;
    }
    startRun(x, a, b);
  }

  // False when there was nothing to draw.
  bool flush() {
    if (!open_) return false;
    open_ = false;
    if (apart_.empty()) {
      draw(latest_);
      return true;
    }
    apart_.push_back(latest_);
    std::sort(apart_.begin(), apart_.end(), [](const Run& l, const Run& r) { return l.first < r.first; });
    Run run = apart_.front();
    for (std::size_t i = 1; i < apart_.size(); ++i) {
      if (apart_[i].first <= int64_t{run.last} + 1) {
        run.last = std::max(run.last, apart_[i].last);
      } else {
        draw(run);
        run = apart_[i];
      }
    }
    draw(run);
    apart_.clear();
    return true;
  }

 private:
  struct Run {
    int32_t first;
    int32_t last;
  };

  void draw(const Run& r) {
    if (r.first != r.last) {
      dc_.moveTo(x_, r.first);
      dc_.lineTo(x_, r.last);  // leaves out its end pixel
    }
    dc_.setPixel(x_, r.last, colour_);
  }

  void startRun(int32_t x, int32_t a, int32_t b) {
    if (open_ && x != x_) flush();
    if (open_) apart_.push_back(latest_);
    x_ = x;
    latest_ = {a, b};
    open_ = true;
  }

  ZkDc& dc_;
  uint32_t colour_;
  bool open_ = false;
  int32_t x_ = 0;
  Run latest_{0, 0};
  std::vector<Run> apart_;  // the column's earlier runs that the latest did not meet
};

// The pen of one curve: takes the moves, lines and pixels of the walk,
// keeps the current position as the surface would, draws lines between
// columns at once and hands vertical lines and pixels to the column's runs.
class CurvePen {
 public:
  CurvePen(ZkDc& dc, uint32_t colour) : dc_(dc), runs_(dc, colour) {}

  void moveTo(int32_t x, int32_t y) { at_ = {x, y}; }

  void lineTo(int32_t x, int32_t y) {
    const ZkPoint from = at_;
    at_ = {x, y};
    if (x != from.x) {
      // The line leaves the column: its runs are complete.
      if (runs_.flush()) surfaceAtLineEnd_ = false;
      if (!surfaceAtLineEnd_ || surfaceAt_.x != from.x || surfaceAt_.y != from.y) dc_.moveTo(from.x, from.y);
      dc_.lineTo(x, y);
      surfaceAt_ = at_;
      surfaceAtLineEnd_ = true;
    } else if (y != from.y) {
      // Rows from the start towards y, without the end pixel.
      runs_.add(x, from.y, y > from.y ? y - 1 : y + 1);
    }
  }

  void setPixel(int32_t x, int32_t y) { runs_.add(x, y, y); }

 private:
  ZkDc& dc_;
  ColumnRuns runs_;
  ZkPoint at_{0, 0};
  // Where the surface's own position is, when a line of ours put it there.
  ZkPoint surfaceAt_{0, 0};
  bool surfaceAtLineEnd_ = false;
};

// Follows one curve point by point: a line between two ordinary levels, a
// lone ordinary point as a pixel, nothing for points that stay on the same
// pixel, and the end pixel that a line leaves out.
class LineTracer {
 public:
  LineTracer(ZkDc& dc, uint32_t colour) : pen_(dc, colour) {}

  void start(int32_t x, int32_t y, int32_t level) {
    x_ = x;
    y_ = y;
    ordinary_ = isOrdinary(level);
    pen_.moveTo(x, y);
  }

  void to(int32_t x, int32_t y, int32_t level) {
    const bool ordinary = isOrdinary(level);
    if (x != x_ || y != y_) {
      if (ordinary_ && ordinary)
        pen_.lineTo(x, y);
      else if (ordinary_)
        pen_.setPixel(x_, y_);
      else if (ordinary)
        pen_.moveTo(x, y);
    }
    x_ = x;
    y_ = y;
    ordinary_ = ordinary;
  }

  void finish() {
    if (ordinary_) pen_.setPixel(x_, y_);
  }

 private:
  CurvePen pen_;
  int32_t x_ = 0;
  int32_t y_ = 0;
  bool ordinary_ = false;
};

void drawLine(ZkDc& dc, Plot& plot, const WvCurve& curve, int32_t first, int32_t last, uint32_t colour) {
  CurveView view(curve);
  if (!view.ok()) return;
  LineTracer line(dc, colour);
  auto levelAt = [&](int32_t p) { return levelAtPoint(view, p, plot.record.points); };
  if (!view.indexed()) {
    int32_t level = levelAt(first);
    line.start(plot.column(first), plot.row(level), level);
    // Points beyond the curve's own samples are not measured: the first of
    // them ends the line (or closes a lone pixel) and the rest draw nothing,
    // however many points the record claims.
    const int32_t end = std::min(last, view.samples());
    const int32_t* levels = view.levels();
    for (int32_t p = first + 1; p <= end; ++p) {
      level = p < view.samples() ? levels[p] : kNotMeasured;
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

void drawEnvelope(ZkDc& dc, Plot& plot, const WvCurve& upper, const WvCurve& lower, int32_t first,
                  int32_t last, uint32_t colour) {
  // Both bounds are read point by point, which holds only without index arrays.
  if (upper.indexArray != 0 || lower.indexArray != 0) return;
  CurveView a(upper);
  if (!a.ok()) return;
  CurveView b(lower);
  if (!b.ok()) return;
  // The band needs both bounds: it ends where the shorter one ends.
  last = std::min({last, a.samples() - 1, b.samples() - 1});
  if (first > last) return;
  const int32_t* upperLevels = a.levels();
  const int32_t* lowerLevels = b.levels();
  ColumnRuns runs(dc, colour);
  int32_t la = upperLevels[first];
  int32_t lb = lowerLevels[first];
  int32_t px = plot.column(first);
  int32_t pya = plot.row(la);
  int32_t pyb = plot.row(lb);
  bool prevOrdinary = isOrdinary(la) && isOrdinary(lb);
  if (prevOrdinary) runs.add(px, pya, pyb);
  for (int32_t p = first + 1; p <= last; ++p) {
    la = upperLevels[p];
    lb = lowerLevels[p];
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
        // Both points on one pixel each: that of this point. Else where the
        // runs of the two points overlap, their overlap, or the gap between
        // them, both ends included.
        if (ya == yb && pya == pyb)
          runs.add(x, ya, ya);
        else
          runs.add(x, std::max(pya, ya), std::min(pyb, yb));
      } else {
        runs.flush();  // the band leaves column px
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
  int32_t first = 0;
  int32_t last = 0;
  if (!visiblePoints(*record, *trace, xDivs, first, last)) return;
  Plot plot(*record, *trace, *rect, xDivs, yDivs, last);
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
