/*
 * Paints a waveform window from back to front, with WavPaint setting the order. A full paint lays
 * the window out first; otherwise the rectangles and fonts kept in the WvWindow are used again.
 * WavDrawGrid must come before the other drawing steps, because it works out the graph rectangle
 * that the curves, the title and the zero mark are placed by, and because its fill covers what was
 * there. The cursors come last, on top of the finished picture.
 */
#include "waveform/views/waveform_paint.h"

#include <algorithm>
#include <cmath>

#include "services/core/binding/zksignal_exports.h"
#include "waveform/data/axis_texts.h"
#include "waveform/data/waveform_hooks.h"
#include "waveform/data/waveform_store.h"
#include "waveform/views/axis_labels.h"
#include "waveform/views/cursor_box.h"
#include "waveform/views/cursors.h"
#include "waveform/views/data_block.h"
#include "waveform/views/paint_geometry.h"
#include "waveform/views/waveform_layout.h"
#include "waveform/views/window_fonts.h"
#include "windows/drawing/picture_ops.h"

namespace zk {
namespace {

int32_t rnd(double x) { return static_cast<int32_t>(std::nearbyint(x)); }
// Keeps the low 24 bits, so -1 becomes 0xFFFFFF.
uint32_t rgb(int32_t c) { return static_cast<uint32_t>(c) & 0xFFFFFF; }

void line(ZkDc& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  dc.moveTo(x1, y1);
  dc.lineTo(x2, y2);
}

void drawTrace(ZkDc& dc, const WvWindow& win, int16_t t, int16_t xDivs, int16_t yDivs) {
  const WvTrace* tr = WavTrace(t);
  const WvRecord* rec = WavTraceShownRecord(t);
  if (tr == nullptr || rec == nullptr) return;
  int16_t first = 0;
  int16_t last = -1;
  const int16_t count = libzksignal::WvCurvesToDisp(rec, win.singleCurve, &first, &last);
  // Curves are scaled to the graph rectangle, as the grid is, and cut off by the clip that
  // WavDrawCurves sets.
  libzksignal::WvCvsDraw(&dc, rec, tr, &win.graphRect, xDivs, yDivs, rgb(tr->colour), count, first);
}

}  // namespace

bool WavIsBackgroundClass(int32_t slot) {
  const WvRecord* rec = WavRecord(slot);
  // One of the three bits is enough: class 20 (16 + 4) is background, class 3 is not. A slot
  // without a record counts as not background.
  return rec != nullptr && (rec->displayClass & (4 | 8 | 16)) != 0;
}

void WavPaint(PictureBox& box, int16_t w, bool fullLayout) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr) return;
  // One drawing scope for the whole picture: each text and rectangle would
  // otherwise open and close a painter of its own, which costs more than
  // what most of them draw.
  PictureDc whole(box);
  WavPrepareTitles(w);
  if (fullLayout) WavLayoutFonts(box, w);
  WavDrawGrid(box, w);
  WavDrawCurves(box, w);
  WavDrawYScales(box, w);
  // A nonzero activeTrace must name an existing trace, since its xLeft is read without a further
  // test.
  if (win->activeTrace != 0) {
    WavDrawGraphTitle(box, w);
    WavDrawXTitle(box, w);
    WavDrawXLeft(box, w, WavTrace(win->activeTrace)->xLeft);
  }
  WavDrawZeroMark(box, w);
  WavDrawDataBlock(box, w);
  WavDrawCursorBox(box, w);
  waveformHooks().drawReadingsPanel(box, w);
  WavDrawCursors(box, w, true);
}

void WavDrawGrid(PictureBox& box, int16_t w) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr) return;
  WavGraphRectFromClip(w);
  // The fill below paints over the cursors, so none may still count as drawn.
  for (WvCursor& c : win->cursors) c.drawn = kWvFalse;
  const GraphRect& g = win->graphRect;
  const uint32_t grid = rgb(win->colGrid);
  PbFillRect(box, {g.left, g.top, g.right, g.bottom}, rgb(win->colBg));
  PictureDc pdc(box);
  ZkDc& dc = pdc.dc();
  dc.setPenMode(ZkPenMode::Copy);
  dc.setPen(grid, 1);
  dc.setNullBrush();
  dc.rectangle({g.left, g.top, g.right, g.bottom});
  // The reach of a tick in pixels: a graph of 640 by 400 gives min(6, 5) = 5. The min and max
  // calls below keep ticks within a graph smaller than that.
  const int32_t t = WavFitFactor(g, 100, 80);
  const int32_t l = g.left, r = g.right, tp = g.top, b = g.bottom;
  const int32_t width = r - l, height = b - tp;
  const int32_t cx = rnd(width / 2.0 + l);
  const int32_t cy = rnd(height / 2.0 + tp);
  const int16_t yDivs = WavWindowDivisions(w, false);
  const int16_t xDivs = WavWindowDivisions(w, true);
  for (int32_t i = 0; i < yDivs; ++i) {
    // Rows are counted from the centre and the division truncates towards 0, so they lie evenly
    // about it. With top 26, height 330 and 8 divisions the centre is 191, row 1 is at 191 - 123 =
    // 68 and row 7 at 191 + 123 = 314.
    const int32_t y = rnd(height / 2.0 + tp) + rnd(height * (i - yDivs / 2.0)) / yDivs;
    bool drawn = false;
    const bool centre = yDivs % 2 == 0 && i == yDivs / 2;
    // Without a grid, X ticks still get the centre line they stand on. Row 0 is left out because
    // the frame already runs there.
    if ((win->showYGrid != 0 || (win->showXTics != 0 && centre)) && i != 0) {
      line(dc, l, y, r, y);
      drawn = true;
    }
    if (win->showYTics == 0) continue;
    // Ticks split a division into fifths: 40 pixels give offsets 0, 8, 16, 24 and 32. Offset 0 is
    // skipped where a full line was drawn.
    for (int32_t k = drawn ? 1 : 0; k <= 4; ++k) {
      const int32_t yk = rnd(k * height / (yDivs * 5.0) + y);
      line(dc, l, yk, std::min(l + t + 1, r), yk);
      line(dc, std::max(cx - t, l), yk, std::min(cx + t + 1, r), yk);
      line(dc, std::max(r - t, l), yk, r + 1, yk);
    }
  }
  for (int32_t e = 0; e < xDivs; ++e) {
    // Columns are counted from the left edge, unlike the rows.
    const int32_t x = rnd(static_cast<double>(width) * e / xDivs + l);
    bool drawn = false;
    const bool centre = xDivs % 2 == 0 && e == xDivs / 2;
    if ((win->showXGrid != 0 || (win->showYTics != 0 && centre)) && e != 0) {
      line(dc, x, tp, x, b);
      drawn = true;
    }
    if (win->showXTics == 0) continue;
    for (int32_t k = drawn ? 1 : 0; k <= 4; ++k) {
      const int32_t xk = rnd(k * width / (xDivs * 5.0) + x);
      line(dc, xk, tp, xk, std::min(tp + t + 1, b));
      line(dc, xk, std::max(cy - t, tp), xk, std::min(cy + t + 1, b));
      line(dc, xk, std::max(b - t, tp), xk, b + 1);
    }
  }
}

void WavDrawCurves(PictureBox& box, int16_t w) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr) return;
  PictureDc pdc(box);
  ZkDc& dc = pdc.dc();
  const ZkRect clip{win->clipRect.left, win->clipRect.top, win->clipRect.right, win->clipRect.bottom};
  // The clip rectangle can be wider than the graph rectangle, so when all points are shown curves
  // may run on past the grid.
  dc.setClip(&clip);
  dc.setPenMode(ZkPenMode::Copy);
  const int16_t xDivs = WavWindowDivisions(w, true);
  const int16_t yDivs = WavWindowDivisions(w, false);
  const int16_t active = win->activeTrace;
  // Later passes cover earlier ones: background records, then the other traces, then the active
  // one. With trace 2 active and trace 1 a background, traces 1 to 3 are drawn as 1, 3, 2.
  for (int pass = 0; pass < 3; ++pass) {
    WavForEachTrace(w, [&](int16_t t, WvTrace&) {
      const bool background = WavIsBackgroundClass(WavTraceRecord(t));
      const bool take = pass == 0   ? t != active && background
                        : pass == 1 ? t != active && !background
                                    : t == active;
      if (take) drawTrace(dc, *win, t, xDivs, yDivs);
    });
  }
  // WavPaint holds one drawing scope open for the whole picture, so a clip left set could cut off
  // the texts and boxes drawn next.
  dc.setClip(nullptr);
}

void WavDrawGraphTitle(PictureBox& box, int16_t w) {
  WvWindow* win = WavWindow(w);
  const WvTrace* tr = win ? WavTrace(win->activeTrace) : nullptr;
  if (tr == nullptr) return;
  WavFontSelect(box, *win, WvFontRole::kText);
  const GraphRect& g = win->graphRect;
  const int32_t top = win->outputRect.top + WavScaleYPixels(w, 3);
  // Clears the strip above the graph so that a new title does not land on the old one; the test
  // skips a strip without height.
  if (g.top - 1 >= top) PbFillRect(box, {g.left, top, g.right, g.top - 1}, rgb(win->colBg));
  QString title = WvText(tr->title);
  if (title.isEmpty()) {
    // The same fallback that layoutFits measures, so the text drawn is the one that was fitted.
    if (const WvRecord* rec = WavTraceShownRecord(win->activeTrace)) title = WvText(rec->name);
  }
  const int32_t c = rnd((g.right - g.left) / 2.0 + g.left);
  // Centred over the graph rectangle: edges 50 and 450 give 250, and a title 100 wide starts at
  // 200.
  PbTextOutColor(box, rnd(c - PbTextWidth(box, title) / 2.0), top, title, rgb(WavWindowTitleColor(w)));
}

void WavDrawZeroMark(PictureBox& box, int16_t w) {
  WvWindow* win = WavWindow(w);
  const int16_t t = win ? win->activeTrace : 0;
  const WvTrace* tr = WavTrace(t);
  const WvRecord* rec = WavTraceShownRecord(t);
  if (tr == nullptr || rec == nullptr || WavRecordHoldsReadings(*rec)) return;
  const int32_t x = libzksignal::WvXvalXcoor(0, tr, &win->graphRect, WavWindowDivisions(w, true));
  // The mark is left out when X = 0 lies outside the visible part.
  if (x < win->clipRect.left || x > win->clipRect.right) return;
  PictureDc pdc(box);
  ZkDc& dc = pdc.dc();
  dc.setPenMode(ZkPenMode::Copy);
  dc.setPen(rgb(win->colText), 1);
  const int32_t rows = WavScaleYPixels(w, 4);
  // Builds a triangle under the graph with its tip at X = 0: row j runs from x - j to x + j + 1,
  // one pixel further to both sides than the row above.
  for (int32_t j = 0; j < rows; ++j)
    line(dc, x - j, win->graphRect.bottom + 1 + j, x + j + 1, win->graphRect.bottom + 1 + j);
}

}  // namespace zk
