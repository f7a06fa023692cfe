/*
 * Zooms a spectrum window by changing its first and last bar through the scale setters. Zooming in
 * or doubling the range works out new bars and hands them to FftScaleApplyBarRange, which records
 * the former pair only when zooming in. Zooming out passes a recorded pair through the same
 * function, then lowers the depth itself.
 */
#include "spectrum/axes/spectrum_zoom.h"

#include "services/core/events/program_events.h"
#include "spectrum/axes/spectrum_bars.h"
#include "spectrum/axes/spectrum_scale_setters.h"
#include "spectrum/data/spectrum_store.h"
#include "windows/kinds/kind_dispatch.h"

namespace zk::spectrum {

void FftScaleZoom(int16_t w, bool in) {
  SpSettings* s = SpSettingsOf(w);
  const SpData* d = SpDataOf(w);
  if (s == nullptr || d == nullptr) return;
  int32_t first = FftScaleFirstShownBar(*s, *d);
  const int32_t count = FftScaleShownBarCount(*s, *d);
  // With one bar shown, halving puts last below first, the case FftScaleCanZoomIn excludes.
  int32_t last = in ? first + count / 2 - 1 : first + 2 * count - 1;
  const int32_t bars = FftScaleBarCount(*s, *d);
  if (last > bars) {
    // A range running past the end is moved left by the excess. With bars 41 to 80 of 100 shown,
    // doubling gives 41 to 120, which becomes 21 to 100.
    first = std::max(1, first - (last - bars));
    last = bars;
  }
  FftScaleApplyBarRange(w, first, last, in);
}

void FftScaleApplyBarRange(int16_t w, int32_t first, int32_t last, bool push) {
  SpSettings* s = SpSettingsOf(w);
  const SpData* d = SpDataOf(w);
  if (s == nullptr || d == nullptr || last == 0) return;
  // Copied before the setters overwrite both fields.
  const SpZoomEntry before{s->firstBar, s->lastBar};
  // The setters do not redraw, so one redraw below serves both. The first bar is tested against
  // the old last bar, the last bar against the new first one.
  const int16_t a = FftScaleSetFirstBar(first, *s, *d, false);
  const int16_t b = FftScaleSetLastBar(last, *s, *d, false);
  if (a != kSpChanged && b != kSpChanged) return;
  // With ten entries recorded, a further zoom still applies but is not recorded.
  if (push && s->zoomDepth >= 0 && s->zoomDepth < kSpZoomDepth) {
    s->zoomStack[s->zoomDepth] = before;
    ++s->zoomDepth;
  }
  WindowRedraw(w, true);
  emit programEvents().commandStatesChanged();
}

void FftScaleZoomOut(int16_t w, bool all) {
  SpSettings* s = SpSettingsOf(w);
  if (s == nullptr) return;
  // A depth read from a file may lie outside the stack: only entries that
  // exist are taken.
  const int16_t k = std::min<int16_t>(s->zoomDepth, kSpZoomDepth);
  if (k > 0) {
    // A reset takes the oldest entry, a single step the newest. A depth of 14 gives k = 10, so a
    // step uses entry 9 and leaves depth 9.
    const SpZoomEntry entry = s->zoomStack[all ? 0 : k - 1];
    FftScaleApplyBarRange(w, entry.firstBar, entry.lastBar, false);
    s->zoomDepth = all ? int16_t{0} : static_cast<int16_t>(k - 1);
  } else if (!all) {
    FftScaleZoom(w, false);
  } else {
    // Also brings a negative depth back to 0.
    s->zoomDepth = 0;
  }
  // Needed even after FftScaleApplyBarRange has signalled, because the depth changes only after
  // that call.
  emit programEvents().commandStatesChanged();
}

bool FftScaleCanZoomIn(int16_t w) {
  const SpSettings* s = SpSettingsOf(w);
  const SpData* d = SpDataOf(w);
  return s && d && FftScaleShownBarCount(*s, *d) >= 2;
}

bool FftScaleCanZoomOut(int16_t w) {
  const SpSettings* s = SpSettingsOf(w);
  const SpData* d = SpDataOf(w);
  return s && d && (s->zoomDepth > 0 || FftScaleShownBarCount(*s, *d) < FftScaleBarCount(*s, *d));
}

bool FftScaleIsZoomed(int16_t w) {
  const SpSettings* s = SpSettingsOf(w);
  return s && s->zoomDepth > 0;
}

}  // namespace zk::spectrum
