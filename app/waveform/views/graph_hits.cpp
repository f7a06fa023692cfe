/*
 * Finds which cursor or trace lies under a mouse point, and turns a dragged rectangle into new
 * scales for the traces of a window. The trace search visits candidates in order of preference and
 * passes one search state through them, so a later trace wins only by being strictly nearer, and
 * an exact hit ends the search. The zoom functions do not call each other: the caller clamps the
 * corners, tests the size, draws the outline and finally applies the zoom.
 */
#include "waveform/views/graph_hits.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "services/core/binding/zksignal_exports.h"
#include "services/ui/status/ready_state.h"
#include "waveform/data/waveform_store.h"
#include "waveform/data/zoom.h"
#include "waveform/views/waveform_paint.h"
#include "windows/drawing/picture_box.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// A cursor must be nearer than this, so 4 pixels away is a hit and 5 is not.
constexpr int32_t kCursorReach = 5;
constexpr int32_t kTraceReach = 10;
constexpr int32_t kNoRow = WV_ROW_NONE;

struct Search {
  int32_t best = kTraceReach;
  int16_t hit = 0;
  bool done = false;
};

// One candidate trace: the band between its outer curves, then the segments
// of each curve walked outward from the sample under the pointer while one
// can still be nearer.
void tryTrace(int16_t w, int16_t t, QPoint p, double xv, Search& s) {
  // The window is dereferenced at once, so the caller must have checked that it exists.
  const WvWindow& win = *WavWindow(w);
  const WvTrace* tr = WavTrace(t);
  const WvRecord* rec = WavTraceShownRecord(t);
  if (tr == nullptr || rec == nullptr) return;
  const GraphRect* g = &win.graphRect;
  const int16_t xDivs = WavWindowDivisions(w, true);
  const int16_t yDivs = WavWindowDivisions(w, false);
  auto column = [&](int32_t k) { return libzksignal::WvSmpXcoor(k, tr, rec, g, xDivs); };
  auto row = [&](int16_t c, int32_t k) { return libzksignal::WvSmpYcoor(k, c, tr, rec, g, yDivs); };
  const int32_t n0 = rec->curves[0].count;
  int32_t sample = libzksignal::WvXvalSmp(xv, rec);
  int16_t first = 0, last = -1;
  const int16_t k = libzksignal::WvCurvesToDisp(rec, win.singleCurve, &first, &last);
  const int16_t lastCurve = static_cast<int16_t>(k - 1);
  if (k > 1 && sample >= 0 && sample < n0) {
    const int32_t xs = column(sample);
    // This distance is squared: 3 columns away gives 9 and beats the starting 10, 4 columns gives
    // 16 and does not. Rows grow downward, so curve 0 is the lower edge of the band and the last
    // curve the upper.
    const int32_t d = (xs - p.x()) * (xs - p.x());
    if (d < s.best && row(lastCurve, sample) <= p.y() && p.y() <= row(0, sample)) {
      s.best = d;
      s.hit = t;
      if (d == 0) {
        s.done = true;
        return;
      }
    }
    // Tests the band between two neighbouring samples by interpolating both edges at the pointer's
    // column. With columns 100 and 110, rows 200 and 220 and the pointer at 105, the edge lies at
    // 210. Samples that share a column use their full span of rows, which also avoids a division
    // by zero. A missing row at any corner rules the piece out.
    auto between = [&](int32_t a, int32_t b) {
      const int32_t ra0 = row(0, a), rb0 = row(0, b), ral = row(lastCurve, a), rbl = row(lastCurve, b);
      if (ra0 == kNoRow || rb0 == kNoRow || ral == kNoRow || rbl == kNoRow) return;
      const int32_t xa = column(a), xb = column(b);
      double top = 0, bottom = 0;
      if (xa < xb) {
        const double f = static_cast<double>(p.x() - xa) / (xb - xa);
        top = std::nearbyint(ra0 + (rb0 - ra0) * f);
        bottom = std::nearbyint(ral + (rbl - ral) * f);
      } else {
        top = std::max(ra0, rb0);
        bottom = std::min(ral, rbl);
      }
      if (bottom <= p.y() && p.y() <= top) {
        s.hit = t;
        s.done = true;
      }
    };
    if (p.x() < xs && sample > 0) between(sample - 1, sample);
    if (!s.done && xs < p.x() && sample < n0 - 1) between(sample, sample + 1);
    if (s.done) return;
  }
  // A pointer beyond either end of the record starts from the nearest end sample. The inner max
  // keeps the upper bound from falling below 0 for an empty record, which std::clamp does not
  // allow.
  sample = std::clamp(sample, 0, std::max(n0 - 1, 0));
  const int32_t xs = column(sample);
  for (int16_t c = 0; c < 3 && !s.done; ++c) {
    const int32_t count = rec->curves[c].levelArray != 0 ? rec->curves[c].count : 0;
    auto consider = [&](int32_t xa, int32_t ya, int32_t xb, int32_t yb) {
      const int32_t d = libzksignal::WvDistance(p.x(), p.y(), xa, ya, xb, yb);
      if (d < s.best) {
        s.best = d;
        s.hit = t;
        if (d == 0) s.done = true;
      }
    };
    int32_t xa = xs, ya = row(c, sample);
    // Columns do not run backwards, so once a segment starts as far right of the pointer as the
    // best distance, later ones cannot win. With the pointer at 100 and a best of 10 the walk goes
    // on while the start is below 110, and each improvement shortens it.
    for (int32_t m = sample; !s.done && xa - p.x() < s.best && m + 1 <= count - 1; ++m) {
      const int32_t xb = column(m + 1), yb = row(c, m + 1);
      consider(xa, ya, xb, yb);
      xa = xb;
      ya = yb;
    }
    // The same walk to the left, with the segment's right end as the one that decides when to
    // stop.
    int32_t xb = xs, yb = row(c, sample);
    for (int32_t o = sample; !s.done && p.x() - xb < s.best && o - 1 >= 0; --o) {
      const int32_t x2 = column(o - 1), y2 = row(c, o - 1);
      consider(x2, y2, xb, yb);
      xb = x2;
      yb = y2;
    }
  }
}

}  // namespace

int16_t MfWvCursorHit(int16_t w, QPoint point, InPlot inPlot) {
  const WvWindow* win = WavWindow(w);
  if (win == nullptr || !WindowCursorsShown(w) || !inPlot) return 0;
  int32_t best = kCursorReach;
  int16_t hit = 0;
  for (int16_t c = 1; c <= 2; ++c) {
    const WvCursor& cursor = win->cursors[c - 1];
    if (cursor.drawn == 0) continue;
    const int32_t d = cursor.pixelX - point.x();
    // The strict comparison gives a tie to cursor 1: with cursors at 100 and 106 and the pointer
    // at 103, the result is 1.
    if (std::abs(d) < std::abs(best)) {
      best = d;
      hit = c;
    }
  }
  return hit;
}

int16_t MfWvTraceHit(int16_t w, QPoint point, InPlot inPlot) {
  const WvWindow* win = WavWindow(w);
  if (win == nullptr || WavWindowIsEmpty(w) || !inPlot) return 0;
  const int16_t active = win->activeTrace;
  std::vector<int16_t> list;
  WavForEachTrace(w, [&](int16_t t, WvTrace&) { list.push_back(t); });
  // The active trace comes first, then the other traces, then those of the background class, each
  // group in reverse window order. Traces 1 to 4 with 2 active and 3 in the background give 2, 4,
  // 1, 3.
  std::vector<int16_t> candidates{active};
  for (bool background : {false, true}) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
      if (*it != active && WavIsBackgroundClass(WavTraceRecord(*it)) == background) candidates.push_back(*it);
    }
  }
  const WvTrace* act = WavTrace(active);
  if (act == nullptr) return 0;
  // Computed once with the active trace's X scale; each candidate looks up its own sample from
  // this value.
  const double xv = libzksignal::WvXcoorXval(point.x(), act, &win->graphRect, WavWindowDivisions(w, true));
  Search s;
  for (int16_t t : candidates) {
    tryTrace(w, t, point, xv, s);
    if (s.done) return s.hit;
  }
  return s.best > 9 ? int16_t{0} : s.hit;
}

// Each corner is clamped but the two are not sorted, so right may be less than left after a drag
// to the left. The functions below therefore work with absolute differences or sort the edges
// first.
QRect MfWvZoomRect(int16_t w, QPoint start, QPoint end) {
  const WvWindow* win = WavWindow(w);
  if (win == nullptr) return {};
  const GraphRect& c = win->clipRect;
  auto cx = [&](int v) { return std::clamp(v, c.left, c.right); };
  auto cy = [&](int v) { return std::clamp(v, c.top, c.bottom); };
  return QRect(QPoint(cx(start.x()), cy(start.y())), QPoint(cx(end.x()), cy(end.y())));
}

// Both sides must be at least 10 pixels and one of them at least 20: 10 by 20 passes, 15 by 15 and
// 9 by 50 do not.
bool MfWvZoomRectUsable(const QRect& r) {
  const int dx = std::abs(r.right() - r.left());
  const int dy = std::abs(r.bottom() - r.top());
  return dx > 9 && dy > 9 && (dx >= 20 || dy >= 20);
}

void MfWvDrawZoomRect(PictureBox& box, const QRect& r) {
  if (r.left() == r.right()) return;
  const int x1 = std::min(r.left(), r.right()), x2 = std::max(r.left(), r.right());
  const int y1 = std::min(r.top(), r.bottom()), y2 = std::max(r.top(), r.bottom());
  PictureDc dc(box);
  // Inverting twice restores a pixel, so a second call with the same rectangle erases the outline.
  auto invert = [&](int x, int y) { dc->setPixel(x, y, ~dc->getPixel(x, y) & 0xFFFFFF); };
  // Dotted: every other pixel of the outline, each once.
  for (int x = x1; x <= x2; x += 2) {
    invert(x, y1);
    if (y2 != y1) invert(x, y2);
  }
  for (int y = y1 + 2; y < y2; y += 2) {
    invert(x1, y);
    if (x2 != x1) invert(x2, y);
  }
}

void MfWvZoomToRect(int16_t w, const QRect& r) {
  const WvWindow* win = WavWindow(w);
  if (win == nullptr) return;
  StatSetBusy();
  const int x1 = std::min(r.left(), r.right()), x2 = std::max(r.left(), r.right());
  const int y1 = std::min(r.top(), r.bottom()), y2 = std::max(r.top(), r.bottom());
  const GraphRect& g = win->graphRect;
  const int16_t xDivs = WavWindowDivisions(w, true);
  const int16_t yDivs = WavWindowDivisions(w, false);
  const auto ym = static_cast<int32_t>(std::nearbyint(y1 + (y2 - y1) / 2.0));
  WvViewList views;
  WavForEachTrace(w, [&](int16_t, WvTrace& tr) {
    WvZoomEntry v{};
    v.xLeft = libzksignal::WvXcoorXval(x1, &tr, &g, xDivs);
    // The new scale is the old one times the selected share of the graph: 200 of 800 pixels turns
    // 4 per division into 1. A graph without width gives 0 instead of a division by zero.
    v.xPerDiv = g.right > g.left ? static_cast<double>(x2 - x1) / (g.right - g.left) * tr.xPerDiv : 0;
    v.yCentre = libzksignal::WvYcoorYval(ym, &tr, &g, yDivs);
    v.yPerDiv = g.bottom > g.top ? static_cast<double>(y2 - y1) / (g.bottom - g.top) * tr.yPerDiv : 0;
    views.push_back(v);
  });
  if (!views.empty()) WavScaleApplyViews(w, views, true);
  StatSetReady();
}

}  // namespace zk
