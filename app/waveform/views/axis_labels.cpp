/*
 * Measures, places and paints the texts along a waveform graph's axes. WavLayoutYLabels measures
 * each shown trace's labels and title and stores the label column in the trace's yLabelBox; the Y
 * drawing functions paint at those stored boxes, so layout has to run before them. Widths depend
 * on the font selected in the box, so the code switches between scale and text font before it
 * measures or prints. The X title and the X-at-left value belong to the active trace and share one
 * row under the graph.
 */
#include "waveform/views/axis_labels.h"

#include <algorithm>
#include <cmath>

#include "waveform/data/axis_texts.h"
#include "waveform/data/record_limits.h"
#include "waveform/data/scale_limits.h"
#include "waveform/data/waveform_store.h"
#include "waveform/views/paint_geometry.h"
#include "waveform/views/window_fonts.h"
#include "windows/drawing/picture_ops.h"

namespace zk {
namespace {

// Rounds to a whole pixel; in the default rounding mode halves go to the even number, so 2.5 gives
// 2 and 3.5 gives 4.
int32_t rnd(double x) { return static_cast<int32_t>(std::nearbyint(x)); }

// The Y label colour: the text colour for a lone trace, else the trace's.
uint32_t labelColour(int16_t w, const WvTrace& tr) {
  // The window must exist: both callers look it up and leave early without it.
  const WvWindow* win = WavWindow(w);
  return static_cast<uint32_t>(WavWindowTraceCount(w) < 2 ? win->colText : tr.colour) & 0xFFFFFF;
}

}  // namespace

// A trace without a shown record has no scale even when it is active. Layout, title measuring and
// drawing all filter by this test, so a drawn trace is one that was given a column.
bool WavTraceShowsYScale(int16_t w, int16_t t) {
  const WvWindow* win = WavWindow(w);
  return win != nullptr && WavTraceShownRecord(t) != nullptr &&
         (win->allYScales != 0 || win->activeTrace == t);
}

int32_t WavWidestYLabel(PictureBox& box, int16_t t) {
  const WvTrace* tr = WavTrace(t);
  const WvRecord* rec = WavTraceShownRecord(t);
  if (tr == nullptr || rec == nullptr) return 0;
  // Half the record's height in Y units: 8 divisions of 2 give 8. With centres allowed from -10 to
  // 10, the outermost labels are then 18 and -18.
  const double span = WavRecYDivs(*rec) * tr->yPerDiv / 2;
  QString unit;
  const QString top = WavScaleYAxisLabelText(WavTraceYCentreRange(t).high + span, t, unit);
  const QString bottom = WavScaleYAxisLabelText(WavTraceYCentreRange(t).low - span, t, unit);
  // Both ends are measured because a minus sign can make the lower label the wider one. Rounding
  // up keeps the column from being narrower than its text.
  return static_cast<int32_t>(std::ceil(std::max(PbNumberWidth(box, top), PbNumberWidth(box, bottom))));
}

int32_t WavYTitleExtent(PictureBox& box, int16_t t, bool along) {
  const WvTrace* tr = WavTrace(t);
  if (tr == nullptr) return 0;
  const QString title = WavScaleYTitle(t);
  if (title.isEmpty()) return 0;
  const bool vertical = tr->vertYLabel != 0;
  // A vertical title takes its text height across the column and its text width along it; a
  // horizontal title the reverse. So vertical with along false gives the height, and horizontal
  // with along false gives the width.
  return vertical != along ? PbTextHeight(box, title) : PbTextWidth(box, title);
}

int32_t WavTallestYTitle(PictureBox& box, int16_t w) {
  const WvWindow* win = WavWindow(w);
  if (win == nullptr) return 0;
  WavFontSelect(box, *win, WvFontRole::kText);
  int32_t tallest = 0;
  WavForEachTrace(w, [&](int16_t t, WvTrace&) {
    if (WavTraceShowsYScale(w, t)) tallest = std::max(tallest, WavYTitleExtent(box, t, true));
  });
  return tallest;
}

QString WavWidestXText(int16_t w) {
  const int16_t t = WavWindowActiveTrace(w);
  if (t == 0) return QString();
  const ScaleRange r = WavWindowXLeftRange(w);
  // The end farther from zero is taken, made negative if the range goes below zero so that a minus
  // sign has room: -3 to 5 is measured as -5.
  double widest = std::max(std::fabs(r.low), std::fabs(r.high));
  if (r.low < 0) widest = -widest;
  return WavScaleXValueLabel(widest, t);
}

void WavLayoutYLabels(PictureBox& box, int16_t w) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr) return;
  int32_t x = win->outputRect.left + WavScaleXPixels(w, 3);
  WavForEachTrace(w, [&](int16_t t, WvTrace& tr) {
    if (!WavTraceShowsYScale(w, t)) return;
    WavFontSelect(box, *win, WvFontRole::kScale);
    const int32_t widest = WavWidestYLabel(box, t);
    const int32_t half = rnd(WavLineHeight(box) / 2.0);
    WavFontSelect(box, *win, WvFontRole::kText);
    const int32_t extent = WavYTitleExtent(box, t, false);
    tr.yLabelBox[0] = x;
    // Labels are centred on their grid lines, so the first and last stick out by half a line; the
    // box includes that.
    tr.yLabelBox[1] = win->clipRect.top - half;
    tr.yLabelBox[2] = x + widest;
    tr.yLabelBox[3] = win->clipRect.bottom + half;
    // The next column starts behind this one's labels, title and gap: from x 10, with labels 40,
    // title 12 and a gap of 5 pixels, the box spans 10 to 50 and the next x is 68.
    x += widest + extent + WavScaleXPixels(w, 5) + 1;
  });
  win->labelArea.right = x;
}

void WavDrawYLabels(PictureBox& box, int16_t w, int16_t t, double centre) {
  WvWindow* win = WavWindow(w);
  const WvTrace* tr = WavTrace(t);
  if (win == nullptr || tr == nullptr) return;
  const PbRect column{tr->yLabelBox[0], tr->yLabelBox[1], tr->yLabelBox[2], tr->yLabelBox[3]};
  // The column is erased first, so a scroll preview can print labels for another centre over the
  // old ones.
  PbFillRect(box, column, static_cast<uint32_t>(win->colBg) & 0xFFFFFF);
  WavFontSelect(box, *win, WvFontRole::kScale);
  box.setForeColour(labelColour(w, *tr));
  const GraphRect& g = win->graphRect;
  const int32_t height = g.bottom - g.top;
  const int16_t n = WavWindowDivisions(w, false);
  const int32_t lineHalf = WavLineHeight(box) / 2;
  auto print = [&](int32_t row, double value) {
    QString unit;
    const QString number = WavScaleYAxisLabelText(value, t, unit);
    // Multiplying before dividing keeps rounding errors from adding up over the rows: height 100
    // with 8 divisions puts row 3 at 37, not at 3 * 12 = 36. The 64-bit product cannot overflow.
    const int32_t y = static_cast<int32_t>(int64_t{row} * height / n) + g.top - lineHalf;
    // Every label of a trace has the same decimals: right-aligned whole,
    // they align on the separator and stay clear of the title.
    PbTextOut(box, tr->yLabelBox[2] - PbTextWidth(box, number), y, number);
  };
  const double step = tr->yPerDiv;
  // With an even count the centre falls on a grid line: 8 divisions, centre 0 and step 2 give 0 at
  // row 4, 8 at row 0 and -8 at row 8.
  if (n % 2 == 0) {
    print(n / 2, centre);
    for (int32_t row = n / 2 - 1, k = 1; row >= 0; --row, ++k) print(row, centre + k * step);
    for (int32_t row = n / 2 + 1, k = 1; row <= n; ++row, ++k) print(row, centre - k * step);
  } else {
    // With an odd count the centre lies between two lines, so the values start half a step away: 5
    // divisions, centre 0 and step 2 give 1 at row 2, 5 at row 0 and -1 at row 3.
    for (int32_t row = (n - 1) / 2, k = 0; row >= 0; --row, ++k) print(row, centre + (k + 0.5) * step);
    for (int32_t row = (n + 1) / 2, k = 0; row <= n; ++row, ++k) print(row, centre - (k + 0.5) * step);
  }
}

void WavDrawYScales(PictureBox& box, int16_t w) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr) return;
  WavForEachTrace(w, [&](int16_t t, WvTrace& tr) {
    if (!WavTraceShowsYScale(w, t)) return;
    WavDrawYLabels(box, w, t, tr.yCentre);
    // WavDrawYLabels leaves the scale font selected; the title has to be measured in the text
    // font, as in the layout.
    WavFontSelect(box, *win, WvFontRole::kText);
    const int32_t extent = WavYTitleExtent(box, t, false);
    if (extent <= 0) return;
    const PbRect titleBox{tr.yLabelBox[2] + 2, win->graphRect.top, tr.yLabelBox[2] + 2 + extent - 1,
                          win->graphRect.bottom};
    PbValueBox(box, titleBox, WavScaleYTitle(t), titleBox.left, static_cast<uint32_t>(win->colBg) & 0xFFFFFF,
               labelColour(w, tr), WavFontGet(*win, WvFontRole::kText), tr.vertYLabel != 0);
  });
}

int32_t WavXTextRow(int16_t w) {
  const WvWindow* win = WavWindow(w);
  if (win == nullptr) return 0;
  return win->graphRect.bottom + WavScaleYPixels(w, 7) + WavScaleYPixels(w, 16) + WavScaleYPixels(w, 3);
}

namespace {

// The X title's left end in the X text row (text font selected).
int32_t xTitleLeft(PictureBox& box, const GraphRect& g, const QString& title) {
  return rnd((g.left + g.right) / 2.0 - PbTextWidth(box, title) / 2.0);
}

}  // namespace

void WavDrawXTitle(PictureBox& box, int16_t w) {
  WvWindow* win = WavWindow(w);
  const int16_t t = WavWindowActiveTrace(w);
  if (win == nullptr || t == 0) return;
  WavFontSelect(box, *win, WvFontRole::kText);
  const GraphRect& g = win->graphRect;
  const QString title = WavScaleXTitle(t);
  const int32_t y = WavXTextRow(w);
  // This band starts at the graph's left edge, where the X-at-left value is centred, so it also
  // wipes that value's right half. WavDrawXLeft therefore has to come after this function.
  PbFillRect(box, {g.left, y, g.right, y + WavLineHeight(box) - 1},
             static_cast<uint32_t>(win->colBg) & 0xFFFFFF);
  PbTextOutColor(box, xTitleLeft(box, g, title), y, title, static_cast<uint32_t>(win->colText) & 0xFFFFFF);
}

void WavDrawXLeft(PictureBox& box, int16_t w, double left) {
  WvWindow* win = WavWindow(w);
  const int16_t t = WavWindowActiveTrace(w);
  if (win == nullptr || t == 0) return;
  WavFontSelect(box, *win, WvFontRole::kText);
  const GraphRect& g = win->graphRect;
  const int32_t y = WavXTextRow(w);
  // The erased strip stops one pixel before the title, so the value can be redrawn alone during a
  // scroll without damaging the title.
  PbFillRect(box, {0, y, xTitleLeft(box, g, WavScaleXTitle(t)) - 1, y + WavLineHeight(box) - 1},
             static_cast<uint32_t>(win->colBg) & 0xFFFFFF);
  const QString text = WavScaleXValueLabel(left, t);
  PbTextOutColor(box, rnd(g.left - PbTextWidth(box, text) / 2.0), y, text,
                 static_cast<uint32_t>(win->colText) & 0xFFFFFF);
}

}  // namespace zk
