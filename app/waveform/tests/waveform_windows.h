// Real waveform windows for other modules' tests (printing, the preview):
// the waveform kind registered, windows opened the way a fetch opens them
// and filled with records built in code. The windows land in the MDI area
// of the test's window host (SetupWindows gives one); declare this after
// the host, so that its windows close while their kind is still known.
#pragma once

#include <array>
#include <memory>

#include "waveform/data/waveform_store.h"
#include "waveform/document/window_get.h"
#include "waveform/tests/waveform_fixture.h"
#include "windows/lifecycle/window_closing.h"

namespace zk::testing {

class WaveformWindows {
 public:
  WaveformWindows() {
    KindRegister(std::make_shared<WaveformKind>());
    WavStoreReset();
    waveformDefaults() = WaveformDefaults();
  }
  ~WaveformWindows() {
    for (int16_t n = 1; n <= kWindowCount; ++n) {
      if (WavIsWaveformWindow(n)) WindowClose(n);
    }
    WavStoreReset();
    waveformDefaults() = WaveformDefaults();
  }
  WaveformWindows(const WaveformWindows&) = delete;
  WaveformWindows& operator=(const WaveformWindows&) = delete;

  // A window showing one ramp of `points` levels as input A of a P59C; 0
  // when it could not be opened.
  int16_t open(int points) {
    bool overwrite = false;
    const std::array<int16_t, 1> sources{0};
    WvWinFill ramp;
    ramp.markModified = false;
    ramp.fill = [points](int16_t w) {
      const int16_t t = WavWindowActiveTrace(w);
      const int32_t slot = WavTraceNewestSlot(t);
      WvRecord& rec = *WavRecord(slot);
      WavRegInit(rec, t, slot, 0);
      const uint32_t block = joinedBlock(rampTrace(points), false);
      const int16_t built = WavRegFromBlock(rec, 0, block, InstrumentModel::kP59C);
      libzkbase::MemFree(block);
      if (built != kRegDone) return false;
      WvTrace& tr = *WavTrace(t);
      tr.firstSlot = tr.shownSlot = static_cast<int16_t>(slot);
      tr.runCount = 1;
      WavTraceSetScales(t, rec);
      return true;
    };
    return WvWinGet(kWinGetFetch, WindowGeometryDefault(kKindWaveform), overwrite, 0, sources, ramp);
  }

 private:
  ScopedHooks<KindRegistry> kinds_{kindRegistry()};
  ScopedHooks<WaveformHooks> hooks_{waveformHooks()};
};

}  // namespace zk::testing
