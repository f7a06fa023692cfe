/*
 * Completes a window trace by trace, records before scales, and revalidates the window only when
 * no record failed.
 */
#include "waveform/data/file_completion.h"

#include "waveform/data/record_build.h"
#include "waveform/data/trace_lifecycle.h"
#include "waveform/data/waveform_store.h"

namespace zk {

int16_t WavWindowFinishFromFile(int16_t w) {
  if (WavWindow(w) == nullptr) return kRegNotDecoded;
  int16_t result = kRegDone;
  WavForEachTrace(w, [&result](int16_t t, WvTrace& tr) {
    // The return below ends only this trace's call, so after a failure each later trace is skipped
    // here.
    if (result != kRegDone) return;
    for (int32_t slot = tr.firstSlot; slot >= 0 && slot <= WavTraceLastRecord(t); ++slot) {
      if (WavRegFinish(*WavRecord(slot), kFinishFile) != kRegDone) {
        result = kRegNotDecoded;
        return;
      }
    }
    if (const WvRecord* rec = WavTraceShownRecord(t)) WavTraceNormalize(t, *rec);
  });
  if (result == kRegDone) WavWindowRevalidate(w);
  return result;
}

}  // namespace zk
