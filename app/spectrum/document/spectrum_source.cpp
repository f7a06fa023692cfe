/*
 * Finds the spectra of a trace by scanning the window table for a matching sourceTrace, then
 * recalculates or detaches each one.
 */
#include "spectrum/document/spectrum_source.h"

#include "spectrum/data/spectrum_records.h"
#include "spectrum/data/spectrum_store.h"
#include "waveform/waveform_access.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_table.h"

namespace zk::spectrum {
namespace {

template <typename F>
void forEachSpectrumOf(int16_t t, F&& f) {
  for (int16_t w = 1; w <= kWindowCount; ++w) {
    const SpSettings* settings = SpSettingsOf(w);
    if (settings != nullptr && settings->sourceTrace == t) f(w);
  }
}

}  // namespace

void FftRecalcForTrace(int16_t t) {
  if (t < 1) return;
  const WvTrace* trace = WavTrace(t);
  // Without a trace record the owner is 0: the spectra are still recalculated and shown, but not
  // marked modified.
  const int16_t owner = trace ? trace->windowNo : int16_t{0};
  forEachSpectrumOf(t, [owner](int16_t w) {
    FftRecalc(w);
    // Only ever sets the mark; an unmodified owner leaves the spectrum's own mark alone.
    if (owner != 0 && WindowIsModified(owner)) WindowModifiedSet(true, w);
    WindowShow(w);
  });
}

void FftDetachTrace(int16_t t) {
  if (t < 1) return;
  forEachSpectrumOf(t, [](int16_t w) {
    SpSettingsOf(w)->sourceTrace = 0;
    SpAnnounce(w, DocumentChange::kContent);
  });
}

}  // namespace zk::spectrum
