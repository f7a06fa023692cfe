/*
 * Applies scale changes to the traces of a window. A setter finds the window, rounds the value to
 * the record or window grain, tests it with fitRange, writes it where it differs and leaves
 * announcing and redrawing to finish. The combined operations call these setters with redraw off
 * and redraw once at the end. Scale per division goes before position, because the limits of X at
 * left and Y at centre are computed from the scale in force.
 */
#include "waveform/data/scale_setters.h"

#include <algorithm>
#include <cmath>

#include "services/core/general/numeric.h"
#include "services/ui/status/ready_state.h"
#include "waveform/data/record_limits.h"
#include "waveform/data/scale_limits.h"
#include "waveform/data/scale_steps.h"
#include "waveform/data/waveform_defaults.h"
#include "waveform/data/waveform_document.h"
#include "waveform/data/waveform_store.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// The range test of every setter: in range at the fine exponent, or at the
// coarse one (then clamped); refused otherwise.
bool fitRange(double& v, const ScaleRange& r, int16_t fine, int16_t coarse) {
  if (!std::isfinite(v)) return false;
  if (!GeneralInRangeTol(v, r.low, r.high, fine) && !GeneralInRangeTol(v, r.low, r.high, coarse))
    return false;
  // std::clamp needs ordered bounds, so an inverted range collapses to its low end.
  v = std::clamp(v, r.low, std::max(r.low, r.high));
  return true;
}

// A result of 0 means no waveform window; any other result also proves that the trace exists,
// which lets the Y setters use `tr` without a test of their own.
int16_t windowOf(int16_t t) {
  const WvTrace* tr = WavTrace(t);
  return tr != nullptr && WavIsWaveformWindow(tr->windowNo) ? tr->windowNo : 0;
}

int16_t finish(bool changed, int16_t w, bool redraw, bool full) {
  // Announced even when redraw is false, so listeners hear of a change before the caller redraws.
  if (changed) WavAnnounce(w, DocumentChange::kView);
  if (changed && redraw) WindowRedraw(w, full);
  return changed ? kScaleChanged : kScaleUnchanged;
}

}  // namespace

int16_t WavScaleSetXPerDiv(double value, int16_t t, bool redraw) {
  const int16_t w = windowOf(t);
  if (w == 0 || WavTraceShownRecord(t) == nullptr) return kScaleRefused;
  const int16_t e = WavWindowXStepExp(w);
  // Rounding also raises a value below the window's smallest, so asking for too little gives the
  // smallest scale and is not refused.
  double v = WavWindowRoundXPerDiv(w, value);
  if (!fitRange(v, {WavWindowSmallestXPerDiv(w), WavWindowAllPointsXPerDiv(w)}, e, WavWindowXLeadExp(w)))
    return kScaleRefused;
  bool changed = false;
  // Visits traces without a shown record too, which keeps X the same throughout the window.
  WavForEachTrace(w, [&](int16_t, WvTrace& tr) {
    if (GeneralNearlyEqual(tr.xPerDiv, v, e)) return;
    tr.xPerDiv = v;
    tr.allPoints = kWvFalse;
    changed = true;
  });
  const int16_t active = WavWindowActiveTrace(w);
  if (const WvTrace* tr = WavTrace(active)) {
    // A wider view lowers the largest X at left, so this must follow the loop above. For X from 0
    // to 25 and 10 divisions, going from 1 to 2 per division lowers it from 16 to 6, and a view
    // left at 16 is pulled back.
    double high = WavWindowXLeftRange(w).high;
    if (GeneralGreaterTol(tr->xLeft, high, e) && WavScaleSetXLeft(high, active, false) == kScaleChanged)
      changed = true;
  }
  return finish(changed, w, redraw, true);
}

int16_t WavScaleSetXLeft(double& value, int16_t t, bool redraw) {
  const int16_t w = windowOf(t);
  if (w == 0 || WavTraceShownRecord(t) == nullptr) return kScaleRefused;
  const int16_t e = WavWindowXStepExp(w);
  double v = WavSnap(value, WavScalePow10(e));
  if (!fitRange(v, WavWindowXLeftRange(w), e, WavWindowXLeadExp(w))) return kScaleRefused;
  // Written back as soon as the value is accepted, even if no trace changes; a refusal leaves the
  // caller's value alone.
  value = v;
  bool changed = false;
  WavForEachTrace(w, [&](int16_t, WvTrace& tr) {
    if (GeneralNearlyEqual(tr.xLeft, v, e)) return;
    tr.xLeft = v;
    tr.allPoints = kWvFalse;
    changed = true;
  });
  return finish(changed, w, redraw, false);
}

int16_t WavScaleSetYPerDiv(double value, int16_t t, bool redraw) {
  const int16_t w = windowOf(t);
  WvTrace* tr = WavTrace(t);
  const WvRecord* rec = WavTraceShownRecord(t);
  if (w == 0 || rec == nullptr) return kScaleRefused;
  const int16_t e = WavScaleUsableExponent(rec->yStepExp);
  double v = WavScaleRoundYPerDiv(*rec, value);
  if (!fitRange(v, {WavRecSmallestYPerDiv(*rec), WavRecLargestYPerDiv(*rec)}, e,
                WavScaleUsableExponent(rec->yLeadExp)))
    return kScaleRefused;
  const bool changed = !GeneralNearlyEqual(v, tr->yPerDiv, e);
  if (changed) tr->yPerDiv = v;
  return finish(changed, w, redraw, true);
}

int16_t WavScaleSetYCentre(double value, int16_t t, bool redraw, bool allTraces) {
  const int16_t w = windowOf(t);
  WvTrace* tr = WavTrace(t);
  const WvRecord* rec = WavTraceShownRecord(t);
  if (w == 0 || rec == nullptr) return kScaleRefused;
  const int16_t e = WavScaleUsableExponent(rec->yStepExp);
  double v = WavSnap(value, WavScalePow10(e));
  if (!fitRange(v, WavTraceYCentreRange(t), e, WavScaleUsableExponent(rec->yLeadExp))) return kScaleRefused;
  bool changed = false;
  // With 0 per division a move cannot be expressed in divisions, so this trace moves alone.
  if (!allTraces || tr->yPerDiv == 0) {
    changed = !GeneralNearlyEqual(v, tr->yCentre, e);
    if (changed) tr->yCentre = v;
    return finish(changed, w, redraw, false);
  }
  // Taken before the loop, which also moves this trace and would spoil the difference. Raising the
  // centre from 0 to 2 at 1 per division is 2 divisions; a trace at 0.5 per division then moves by
  // 1. The range test on one trace serves them all, as the room is shared in divisions.
  const double divisions = (v - tr->yCentre) / tr->yPerDiv;
  WavForEachTrace(w, [&](int16_t other, WvTrace& o) {
    const WvRecord* r = WavTraceShownRecord(other);
    if (r == nullptr) return;
    const double moved = divisions * o.yPerDiv + o.yCentre;
    if (GeneralNearlyEqual(moved, o.yCentre, WavScaleUsableExponent(r->yStepExp))) return;
    o.yCentre = moved;
    changed = true;
  });
  return finish(changed, w, redraw, false);
}

int16_t WavScaleAllPoints(int16_t w, bool redraw) {
  const int16_t active = WavWindowActiveTrace(w);
  if (active == 0 || WavWindowShowsAllPoints(w)) return kScaleUnchanged;
  bool changed = WavScaleSetXPerDiv(WavWindowAllPointsXPerDiv(w), active, false) == kScaleChanged;
  double left = WavWindowMinX(w);
  if (WavScaleSetXLeft(left, active, false) == kScaleChanged) changed = true;
  // Comes last because both setters clear the flag on the traces they change.
  WavForEachTrace(w, [&](int16_t, WvTrace& tr) {
    if (tr.allPoints != 0) return;
    tr.allPoints = kWvTrue;
    changed = true;
  });
  return finish(changed, w, redraw, true);
}

int16_t WavScaleXDefault(int16_t t, bool redraw) {
  const int16_t w = windowOf(t);
  const WvRecord* rec = WavTraceShownRecord(t);
  if (w == 0 || rec == nullptr) return kScaleUnchanged;
  // A refused value counts as no change, and the remaining steps still run.
  bool changed = WavScaleSetXPerDiv(rec->xPerDiv, t, false) == kScaleChanged;
  double left = rec->xLeft;
  if (WavScaleSetXLeft(left, t, false) == kScaleChanged) changed = true;
  // The setters clear the flag just where a number changed; this covers traces that already had
  // the default numbers.
  WavForEachTrace(w, [&](int16_t, WvTrace& tr) {
    if (tr.allPoints == 0) return;
    tr.allPoints = kWvFalse;
    changed = true;
  });
  return finish(changed, w, redraw, true);
}

int16_t WavScaleYDefault(int16_t t, bool redraw) {
  const int16_t w = windowOf(t);
  const WvRecord* rec = WavTraceShownRecord(t);
  if (w == 0 || rec == nullptr) return kScaleUnchanged;
  bool changed = WavScaleSetYPerDiv(rec->yPerDiv, t, false) == kScaleChanged;
  // Moves this trace alone; the other traces keep their Y at centre.
  if (WavScaleSetYCentre(rec->yCentre, t, false, false) == kScaleChanged) changed = true;
  return finish(changed, w, redraw, true);
}

bool WavScaleAllYScales(int16_t w) {
  const WvWindow* win = WavWindow(w);
  return win != nullptr && win->allYScales != 0;
}

void WavScaleSetAllYScales(int16_t w, bool on) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr) return;
  win->allYScales = on ? kWvTrue : kWvFalse;
  // The choice is also kept in the waveform defaults, but not when the window does not exist.
  waveformDefaults().allYScales = on;
  WindowRedraw(w, true);
}

void WavScaleToggleAllYScales(int16_t w) { WavScaleSetAllYScales(w, !WavScaleAllYScales(w)); }

void WavScaleCmdAllYScales() {
  StatSetBusy();
  WavScaleToggleAllYScales(WindowActiveGet());
  StatSetReady();
}

}  // namespace zk
