// Spectrum windows on an MDI area of the test's own, made from waveform
// windows whose traces show sines built in code: the waveform and spectrum
// kinds registered, the spectra following their traces, every box answered
// by script; every window closed and the stores emptied afterwards.
#pragma once

#include <gtest/gtest.h>

#include <QMdiArea>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "services/core/events/program_events.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/ui/status/ready_state.h"
#include "spectrum/data/spectrum_defaults.h"
#include "spectrum/data/spectrum_store.h"
#include "spectrum/document/spectrum_source.h"
#include "spectrum/kind/spectrum_kind.h"
#include "waveform/document/waveform_kind.h"
#include "waveform/waveform_access.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_host.h"
#include "windows/table/window_hooks.h"
#include "windows/table/window_table.h"
#include "zktest/curves.h"
#include "zktest/program_folder.h"
#include "zktest/scripted_message_box.h"
#include "zktest/text_fixture.h"

namespace zk::spectrum::testing {

inline constexpr double kResolution = 1e-3;  // volts per level

// `points` levels of a sine of `samplesPerPeriod` samples a period and
// amplitude 1 V; `overload` puts one overload level in the middle.
inline std::vector<int32_t> sineLevels(int32_t points, double samplesPerPeriod, bool overload = false) {
  std::vector<int32_t> levels(static_cast<size_t>(points));
  for (int32_t i = 0; i < points; ++i)
    levels[size_t(i)] = static_cast<int32_t>(
        std::lround(std::sin(2 * std::numbers::pi * i / samplesPerPeriod) / kResolution));
  if (overload) levels[size_t(points / 2)] = test::kOver;
  return levels;
}

class SpectrumWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    test::useProgramFolder();
    WindowTableInit();
    WavStoreReset();
    SpStoreReset();
    spectrumDefaults() = SpDefaults();
    KindRegister(std::make_shared<WaveformKind>());
    KindRegister(std::make_shared<SpectrumKind>());
    QObject::connect(&programEvents(), &ProgramEvents::traceChanged, &traceListener_, FftRecalcForTrace);
    QObject::connect(&programEvents(), &ProgramEvents::traceClosing, &traceListener_, FftDetachTrace);
    area.resize(800, 600);
    area.show();
    host_->mdiArea = [this] { return &area; };
    host_->leftButtonDown = [] { return false; };
    host_->mainIsActive = [] { return true; };
    StatSetReadyFlag(true);
  }
  void TearDown() override {
    for (int16_t n = 1; n <= kWindowCount; ++n) {
      if (WindowKindOf(n) != kKindSpectrum) continue;
      WindowModifiedSet(false, n);
      WindowClose(n);
    }
    for (int16_t n = 1; n <= kWindowCount; ++n) {
      if (WavIsWaveformWindow(n)) WavWindowFreeTraces(n, false);
    }
    SpStoreReset();
    WavStoreReset();
    WindowTableInit();
  }

  // A waveform window in the table, without a form.
  int16_t waveformWindow() {
    const int16_t n = WindowSlotClaim(kKindWaveform, WindowFreeKindIndex(kKindWaveform));
    WindowSlotStartDocument(n, kKindWaveform, 0, false, WindowGeometryDefault(kKindWaveform));
    WavWindowInit(n, false);
    return n;
  }

  // Puts `levels` into the record trace t shows, sampled every `dt` seconds.
  static void showLevels(int16_t t, const std::vector<int32_t>& levels, double dt) {
    WvRecord& rec = *WavTraceShownRecord(t);
    WavRegFreeCurves(rec);
    test::setCurve(rec.curves[0], levels);
    rec.points = rec.curves[0].count;
    rec.xPerPoint = dt;
    rec.yPerLevel = kResolution;
    rec.curves[0].allValid = -1;
    int32_t lo = INT32_MAX;
    int32_t hi = INT32_MIN;
    for (int32_t v : levels) {
      if (v == test::kOver) {
        rec.curves[0].allValid = 0;
        continue;
      }
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    rec.minValidLevel = lo;
    rec.maxValidLevel = hi;
  }

  // A new trace of window w showing one record of `levels`.
  int16_t sineTrace(int16_t w, const std::vector<int32_t>& levels, double dt = 1e-5) {
    const int16_t t = WavTraceNew(w);
    if (t == 0) return 0;
    WavTraceInit(t, w, false, 0);
    const int32_t slot = WavTraceNewestSlot(t);
    WvRecord& rec = *WavRecord(slot);
    WavRegInit(rec, t, slot, 0);
    WvTextSet(rec.name, QStringLiteral("Sine %1").arg(t));
    WvTextSet(rec.yUnit, QStringLiteral("V"));
    WvTrace& trace = *WavTrace(t);
    trace.firstSlot = trace.shownSlot = static_cast<int16_t>(slot);
    trace.runCount = 1;
    showLevels(t, levels, dt);
    return t;
  }

  std::vector<int16_t> spectra() const {
    std::vector<int16_t> out;
    for (int16_t n = 1; n <= kWindowCount; ++n)
      if (WindowKindOf(n) == kKindSpectrum) out.push_back(n);
    return out;
  }

  test::ShippedTexts texts;
  QMdiArea area;
  ScopedHooks<KindRegistry> kinds_{kindRegistry()};
  ScopedHooks<WaveformHooks> waveform_{waveformHooks()};
  ScopedHooks<WindowHostHooks> host_{windowHostHooks()};
  ScopedHooks<WindowHooks> window_{windowHooks()};
  // Connects the spectra to their traces as the install does.
  QObject traceListener_;
};

}  // namespace zk::spectrum::testing
