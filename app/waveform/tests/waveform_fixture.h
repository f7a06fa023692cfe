// Fixtures of the waveform tests: the libraries of the build's program
// folder, the shipped texts, an empty window table and waveform store, the
// defaults as at a fresh start; waveform records built in code from the
// simulated instrument's own block builders; windows opened without forms.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content.h"
#include "link/commands/waveform/waveform_commands.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/ui/status/ready_state.h"
#include "waveform/data/record_build.h"
#include "waveform/data/record_services.h"
#include "waveform/data/trace_lifecycle.h"
#include "waveform/data/waveform_defaults.h"
#include "waveform/data/waveform_hooks.h"
#include "waveform/data/waveform_store.h"
#include "waveform/document/waveform_kind.h"
#include "waveform/views/data_block.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/table/window_table.h"
#include "zktest/program_folder.h"
#include "zktest/text_fixture.h"

namespace zk::testing {

// The reply of "QW" as the link joins it: header length and header, data
// length (2 bytes for the M4x, else 4) and data, lengths big-endian.
inline uint32_t joinedBlock(const sim::Trace& trace, bool m4x) {
  const std::string header = sim::traceHeader(trace, m4x);
  const std::string data = sim::traceSamples(trace);
  std::string bytes;
  auto put = [&bytes](uint32_t v, int n) {
    for (int i = n - 1; i >= 0; --i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  put(static_cast<uint32_t>(header.size()), 2);
  bytes += header;
  put(static_cast<uint32_t>(data.size()), m4x ? 2 : 4);
  bytes += data;
  const uint32_t block = libzkbase::MemAlloc(static_cast<uint32_t>(bytes.size()));
  libzkbase::GenVbStrToGlobal(block, 0, bytes.data(), static_cast<int32_t>(bytes.size()));
  return block;
}

// A row of trace t's column in the data block as the window shows it.
inline QString dataBlockRow(int16_t t, int row) {
  const DataBlockTexts d = WavDataBlockTexts(t, false, 1, false);
  return (d.text[row] + d.value[row] + d.unit[row]).trimmed();
}
inline constexpr int kRowYScale = 3;
inline constexpr int kRowYAtCentre = 4;
inline constexpr int kRowXScale = 5;
inline constexpr int kRowXAtLeft = 6;
inline constexpr int kRowMaximum = 8;

// A ramp of `points` one-byte levels with scaling of its own.
inline sim::Trace rampTrace(int points, int16_t yDivs = 8) {
  sim::Trace t;
  t.yUnit = 1;
  t.xUnit = 7;
  t.yZero = {-250, -2};
  t.xStart = {0, 0};
  t.yPerLevel = {25, -3};
  t.xPerPoint = {2, -6};
  t.stamp = "20011119133735";
  t.yDivs = static_cast<uint16_t>(yDivs);
  for (int i = 0; i < points; ++i) t.values.push_back(i % 200 - 100);
  return t;
}

class WaveformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zk::test::useProgramFolder();
    KindRegister(std::make_shared<WaveformKind>());
    WindowTableInit();
    WavStoreReset();
    waveformDefaults() = WaveformDefaults();
    WavClearViewDefaults();
    StatSetReadyFlag(true);
  }
  void TearDown() override {
    for (int16_t w = 1; w <= kWindowCount; ++w) {
      if (WavIsWaveformWindow(w)) WavWindowFreeTraces(w, false);
    }
    WavStoreReset();
    WindowTableInit();
  }

  // A waveform window in the table, set up as new (no form).
  int16_t openWindow() {
    const int16_t n = WindowSlotClaim(kKindWaveform, WindowFreeKindIndex(kKindWaveform));
    WindowSlotStartDocument(n, kKindWaveform, 0, false, WindowGeometryDefault(kKindWaveform));
    WavWindowInit(n, false);
    return n;
  }

  // A new trace of window w showing a record built from `trace` as the
  // model's fetch of `source` would; its run holds `runs` copies.
  int16_t addTrace(int16_t w, const sim::Trace& trace, InstrumentModel model = InstrumentModel::kP59C,
                   int16_t source = 0, int runs = 1) {
    const int16_t t = WavTraceNew(w);
    if (t == 0) return 0;
    WavTraceInit(t, w, false, source);
    for (int i = runs - 1; i >= 0; --i) {
      const int32_t slot = WavTraceNewestSlot(t) - i;
      WvRecord& rec = *WavRecord(slot);
      WavRegInit(rec, t, slot, source);
      const uint32_t block = joinedBlock(trace, ModelFamilyOf(model) == ModelFamily::kM4x);
      const int16_t built = WavRegFromBlock(rec, source, block, model);
      libzkbase::MemFree(block);
      EXPECT_EQ(built, kRegDone);
    }
    WvTrace& tr = *WavTrace(t);
    tr.firstSlot = static_cast<int16_t>(WavTraceNewestSlot(t) - runs + 1);
    tr.runCount = static_cast<int16_t>(runs);
    tr.shownSlot = static_cast<int16_t>(WavTraceNewestSlot(t));
    WavTraceSetScales(t, *WavRecord(tr.shownSlot));
    return t;
  }

  zk::test::ShippedTexts texts;
  ScopedHooks<KindRegistry> kinds_{kindRegistry()};
  ScopedHooks<WaveformHooks> hooks_{waveformHooks()};
};

}  // namespace zk::testing
