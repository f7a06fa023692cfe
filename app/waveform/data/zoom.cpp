/*
 * Moves the traces of a window between views. Steps and zooming out build a list of views and pass
 * it to WavScaleApplyViews, which fits each one to the limits, sets it through the scale setters
 * and finishes with an announcement and a redraw. Zooming in puts the earlier views on the traces'
 * stacks; zooming out applies a stacked view first and lowers the depth afterwards.
 */
#include "waveform/data/zoom.h"

#include <algorithm>

#include "services/core/events/program_events.h"
#include "waveform/data/record_limits.h"
#include "waveform/data/scale_limits.h"
#include "waveform/data/scale_setters.h"
#include "waveform/data/scale_steps.h"
#include "waveform/data/waveform_document.h"
#include "waveform/data/waveform_store.h"
#include "windows/kinds/kind_dispatch.h"

namespace zk {
namespace {

constexpr int16_t kStackDepth = 10;

WvZoomEntry viewOf(const WvTrace& tr) {
  return WvZoomEntry{tr.xLeft, tr.xPerDiv, tr.yCentre, tr.yPerDiv, tr.allPoints != 0 ? -1 : 0};
}

// Refreshes the menus and tool buttons after a change of zoom.
void updateMenus() { emit programEvents().commandStatesChanged(); }

}  // namespace

void WavScaleApplyViews(int16_t w, const WvViewList& views, bool push) {
  if (WavWindow(w) == nullptr) return;
  std::vector<WvZoomEntry> saved;
  // Copied before any setter runs, because the stacks need the views as they were and it is not
  // yet known whether something will change.
  WavForEachTrace(w, [&](int16_t, WvTrace& tr) { saved.push_back(viewOf(tr)); });
  const double low = WavWindowSmallestXPerDiv(w);
  // Raised to at least low, since std::clamp requires its bounds in order; yHigh and the Y centre
  // range are treated the same way.
  const double high = std::max(low, WavWindowAllPointsXPerDiv(w));
  bool changed = false;
  size_t i = 0;
  WavForEachTrace(w, [&](int16_t t, WvTrace&) {
    if (i >= views.size()) return;
    const WvZoomEntry& v = views[i++];
    const WvRecord* rec = WavTraceShownRecord(t);
    if (v.xPerDiv == 0 || rec == nullptr) return;
    if (WavScaleSetXPerDiv(std::clamp(WavWindowRoundXPerDiv(w, v.xPerDiv), low, high), t, false) ==
        kScaleChanged)
      changed = true;
    // The flag carries over from trace to trace: the left edge is set once a scale has changed in
    // this trace or an earlier one. Its range is asked only now, after the new X per division is
    // in place.
    if (changed) {
      const ScaleRange r = WavWindowXLeftRange(w);
      double left = std::clamp(WavSnap(v.xLeft, WavScalePow10(WavWindowXStepExp(w))), r.low, r.high);
      if (WavScaleSetXLeft(left, t, false) == kScaleChanged) changed = true;
    }
    const double yLow = WavRecSmallestYPerDiv(*rec);
    const double yHigh = std::max(yLow, WavRecLargestYPerDiv(*rec));
    if (WavScaleSetYPerDiv(std::clamp(WavScaleRoundYPerDiv(*rec, v.yPerDiv), yLow, yHigh), t, false) ==
        kScaleChanged)
      changed = true;
    if (changed) {
      const ScaleRange r = WavTraceYCentreRange(t);
      const double centre =
          std::clamp(WavSnap(v.yCentre, WavRecYValueGrain(*rec)), r.low, std::max(r.low, r.high));
      if (WavScaleSetYCentre(centre, t, false, false) == kScaleChanged) changed = true;
    }
    if (v.allPoints != 0 && WavScaleAllPoints(w, false) == kScaleChanged) changed = true;
  });
  // A zoom out that moved nothing shows all points instead. If that changes the window, the work
  // ends there; otherwise the announcement and redraw below still follow.
  if (!push && !changed) {
    if (WavScaleAllPoints(w, true) == kScaleChanged) return;
    changed = true;
  }
  if (push && !changed) return;
  if (push) {
    size_t k = 0;
    WavForEachTrace(w, [&](int16_t, WvTrace& tr) {
      // The index moves on even for a trace whose stack is full, which keeps the saved views in
      // step with the list.
      const WvZoomEntry& before = saved[k++];
      // A full stack drops the newest view and keeps its oldest, so Zoom Reset can still return to
      // the view before the first zoom.
      if (tr.zoomDepth >= kStackDepth) return;
      tr.zoomStack[tr.zoomDepth++] = before;
    });
  }
  WavAnnounce(w, DocumentChange::kView);
  WindowRedraw(w, true);
  updateMenus();
}

void WavScaleZoomStep(int16_t w, bool zoomIn) {
  const int16_t t = WavWindowActiveTrace(w);
  const WvTrace* tr = WavTrace(t);
  const WvRecord* rec = WavTraceShownRecord(t);
  if (tr == nullptr || rec == nullptr) return;
  const int16_t e = WavWindowXStepExp(w);
  const double v = zoomIn ? WavScaleStepBelow(tr->xPerDiv, rec->xPerDiv, rec->xStepKind, e, false)
                          : WavScaleStepAbove(tr->xPerDiv, rec->xPerDiv, rec->xStepKind, e, false);
  // Keeps the middle of the window in place. From 2 to 1 per division with 10 divisions and xLeft
  // 0, the new left is (2 - 1) × 10 / 2 = 5, and the middle stays at 10.
  const double left = (tr->xPerDiv - v) * WavWindowDivisions(w, true) / 2.0 + tr->xLeft;
  WvViewList views;
  // All traces take the active trace's new left edge and step, but keep their own Y view.
  WavForEachTrace(w, [&](int16_t, WvTrace& o) { views.push_back({left, v, o.yCentre, o.yPerDiv, 0}); });
  WavScaleApplyViews(w, views, zoomIn);
}

void WavScaleZoomOut(int16_t w, bool reset) {
  if (WavWindow(w) == nullptr) return;
  WvViewList views;
  bool stacked = false;
  WavForEachTrace(w, [&](int16_t, WvTrace& tr) {
    if (tr.zoomDepth > 0) {
      // Entry 0 is the oldest view; the one at depth - 1 is the latest.
      views.push_back(tr.zoomStack[reset ? 0 : tr.zoomDepth - 1]);
      stacked = true;
    } else {
      // A zero entry holds the place of a trace without stacked views, so the later views still
      // meet their own traces.
      views.push_back(WvZoomEntry{});
    }
  });
  if (stacked) {
    WavScaleApplyViews(w, views, false);
    WavForEachTrace(w, [reset](int16_t, WvTrace& tr) {
      // The depth drops even if applying the view changed nothing, so repeated calls do work
      // through the stack.
      if (tr.zoomDepth > 0) tr.zoomDepth = reset ? int16_t{0} : static_cast<int16_t>(tr.zoomDepth - 1);
    });
  } else if (!reset) {
    WavScaleZoomStep(w, false);
  }
  updateMenus();
}

bool WavScaleIsZoomed(int16_t w) {
  bool zoomed = false;
  WavForEachTrace(w, [&](int16_t, WvTrace& tr) { zoomed = zoomed || tr.zoomDepth > 0; });
  return zoomed;
}

// Also true with nothing stacked while some points lie outside the view, because WavScaleZoomOut
// then takes a plain step out.
bool WavScaleCanZoomOut(int16_t w) {
  return WavWindow(w) != nullptr && (WavScaleIsZoomed(w) || !WavWindowShowsAllPoints(w));
}

bool WavScaleCanZoomIn(int16_t w) {
  const int16_t t = WavWindowActiveTrace(w);
  const WvTrace* tr = WavTrace(t);
  if (!WavTraceInUse(t) || tr == nullptr) return false;
  // The smallest step is the window's, while the present scale is that of the active trace, the
  // one WavScaleZoomStep starts from.
  return WavWindowSmallestXPerDiv(w) < tr->xPerDiv;
}

}  // namespace zk
