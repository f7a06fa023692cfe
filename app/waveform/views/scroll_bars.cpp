/*
 * Turns the room around a window's present view into scroll bar ranges, and a bar's value back
 * into a new X-at-left or Y centre. The handlers work out the range again to get its factor, then
 * add the shift to the position stored in the trace. A commit passes the result to the scale
 * setters; a preview passes it to the label drawing, so the next event of a drag counts from the
 * same stored position. Both setups share one guard flag, which the handlers test first.
 */
#include "waveform/views/scroll_bars.h"

#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "waveform/data/record_limits.h"
#include "waveform/data/scale_limits.h"
#include "waveform/data/scale_setters.h"
#include "waveform/data/scale_steps.h"
#include "waveform/data/waveform_store.h"
#include "waveform/views/axis_labels.h"
#include "waveform/views/paint_geometry.h"
#include "windows/drawing/picture_box.h"

namespace zk {
namespace {

constexpr int32_t kSmallChange = 1;
constexpr int32_t kLargeChange = 10;
constexpr double kLimit = 32767;
constexpr int32_t kBarPixels = 16;

// Setting a bar's range or value makes Qt signal the change at once, so a handler could run in the
// middle of a setup.
bool g_guard = false;

// Clears the flag on each way out of a setup, the early hide included. The destructor does not
// restore an earlier state, so guards must not nest; the setups test the flag before making one.
struct Guard {
  Guard() { g_guard = true; }
  ~Guard() { g_guard = false; }
};

// Takes the divisions of room on both sides. 2.5 before and 4 after give -25 to 40 with factor 1;
// 0 and 5000 give 50000 tenths, halved once to 25000 with factor 2.
ScrollRange rangeOf(double before, double after) {
  ScrollRange r;
  double a = -10 * before;
  double c = 10 * after;
  // Halving never brings an infinite value below the limit, so the loop would not end.
  if (!std::isfinite(a) || !std::isfinite(c)) return r;
  while (std::fabs(a) >= kLimit || std::fabs(c) >= kLimit) {
    a /= 2;
    c /= 2;
    r.factor *= 2;
  }
  // Rounding outwards keeps both ends reachable; the handlers clamp what this overshoots.
  r.minimum = static_cast<int32_t>(std::floor(a));
  r.maximum = static_cast<int32_t>(std::ceil(c));
  return r;
}

void setBar(QScrollBar& bar, const ScrollRange& r, int32_t minimum, int32_t maximum) {
  bar.setRange(minimum, maximum);
  bar.setValue(std::clamp(0, minimum, maximum));
  bar.setSingleStep(kSmallChange);
  bar.setPageStep(kLargeChange);
  bar.setProperty("factor", r.factor);
}

// A value of 1 means one small step and 10 one whole division, whatever the factor. Other values
// count tenths: 25 at factor 2 is 5 divisions.
double stepDivisions(const QScrollBar& bar, const ScrollRange& range, double smallStep) {
  const int32_t v = std::abs(bar.value());
  if (v == kSmallChange) return smallStep;
  if (v == kLargeChange) return 1;
  return range.factor * v / 10;
}

double sign(int32_t v) { return v < 0 ? -1 : 1; }

}  // namespace

ScrollRange WavScaleHScrollRange(int16_t w) {
  const WvTrace* tr = WavTrace(WavWindowActiveTrace(w));
  if (tr == nullptr || !(tr->xPerDiv > 0)) return {};
  const ScaleRange r = WavWindowXLeftRange(w);
  return rangeOf((tr->xLeft - r.low) / tr->xPerDiv, (r.high - tr->xLeft) / tr->xPerDiv);
}

ScrollRange WavScaleVScrollRange(int16_t w) {
  const ScaleRange room = WavWindowYRoom(w);
  return rangeOf(room.low, room.high);
}

void WavScaleSetupHScroll(QScrollBar& bar, int16_t w) {
  if (g_guard) return;
  Guard guard;
  const WvWindow* win = WavWindow(w);
  if (win == nullptr || WavWindowIsEmpty(w) || WavWindowShowsAllPoints(w)) {
    bar.hide();
    return;
  }
  const ScrollRange r = WavScaleHScrollRange(w);
  setBar(bar, r, r.minimum, r.maximum);
  const GraphRect& g = win->graphRect;
  bar.setGeometry(g.left, g.bottom + WavScaleYPixels(w, 7), g.right - g.left + 1,
                  WavScaleYPixels(w, kBarPixels));
  bar.show();
}

void WavScaleSetupVScroll(QScrollBar& bar, int16_t w) {
  if (g_guard) return;
  Guard guard;
  const WvWindow* win = WavWindow(w);
  if (win == nullptr || WavWindowIsEmpty(w)) {
    bar.hide();
    return;
  }
  const ScrollRange r = WavScaleVScrollRange(w);
  // A vertical bar's values grow downwards, so the range is mirrored: -30 to 50 becomes -50 to 30.
  // WavScaleVScrolled turns the sign back.
  setBar(bar, r, -r.maximum, -r.minimum);
  const GraphRect& c = win->clipRect;
  bar.setGeometry(c.right + WavScaleXPixels(w, 5), c.top, WavScaleXPixels(w, kBarPixels),
                  c.bottom - c.top + 1);
  bar.show();
}

void WavScaleHScrolled(PictureBox& box, QScrollBar& bar, int16_t w, bool commit) {
  if (g_guard) return;
  const int16_t t = WavWindowActiveTrace(w);
  const WvTrace* tr = WavTrace(t);
  const WvRecord* rec = WavTraceShownRecord(t);
  if (tr == nullptr || rec == nullptr || bar.value() == 0 || !(tr->xPerDiv > 0)) return;
  const double small = std::max(0.1, WavScalePow10(rec->xLeadExp) / tr->xPerDiv);
  const double d = stepDivisions(bar, WavScaleHScrollRange(w), small);
  const ScaleRange r = WavWindowXLeftRange(w);
  double x = std::clamp(tr->xLeft + sign(bar.value()) * d * tr->xPerDiv, r.low, r.high);
  if (commit) {
    WavScaleSetXLeft(x, t, true);
    return;
  }
  WavDrawXLeft(box, w, x);
  box.update();
}

void WavScaleVScrolled(PictureBox& box, QScrollBar& bar, int16_t w, bool commit) {
  if (g_guard) return;
  WvWindow* win = WavWindow(w);
  const int16_t t = WavWindowActiveTrace(w);
  const WvTrace* tr = WavTrace(t);
  if (win == nullptr || tr == nullptr || bar.value() == 0) return;
  double small = 0.1;
  // The traces share one step in divisions, so the largest one needed by a trace is used.
  WavForEachTrace(w, [&](int16_t other, WvTrace& o) {
    const WvRecord* rec = WavTraceShownRecord(other);
    if (rec == nullptr || !(o.yPerDiv > 0)) return;
    const double unit = WavScalePow10(rec->yLeadExp);
    if (unit > small * o.yPerDiv) small = unit / o.yPerDiv;
  });
  const double k = -sign(bar.value()) * stepDivisions(bar, WavScaleVScrollRange(w), small);
  win->yScrolled = kWvTrue;
  if (commit) {
    const ScaleRange r = WavTraceYCentreRange(t);
    // The inner max keeps the clamp's bounds in order when the range is reversed.
    WavScaleSetYCentre(std::clamp(k * tr->yPerDiv + tr->yCentre, r.low, std::max(r.low, r.high)), t, true,
                       true);
    return;
  }
  WavForEachTrace(w, [&](int16_t other, WvTrace& o) {
    if (!WavTraceShowsYScale(w, other)) return;
    const ScaleRange r = WavTraceYCentreRange(other);
    WavDrawYLabels(box, w, other, std::clamp(k * o.yPerDiv + o.yCentre, r.low, std::max(r.low, r.high)));
  });
  box.update();
}

}  // namespace zk
