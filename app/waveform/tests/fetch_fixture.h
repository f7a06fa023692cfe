// Fetching waveforms from the simulated instrument into windows on an MDI
// area of the test's own: the link's fixture, the waveform kind registered,
// the store and the window table fresh, the repeated transfer scripted
// through the acquisition hooks.
#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "link/tests/commands_fixture.h"
#include "services/ui/status/ready_state.h"
#include "waveform/commands/acquisition_hooks.h"
#include "waveform/commands/display_waveforms.h"
#include "waveform/data/waveform_store.h"
#include "waveform/document/waveform_kind.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/lifecycle/window_host.h"
#include "windows/table/window_table.h"
#include "zktest/text_fixture.h"

namespace zk::testing {

class FetchTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    KindRegister(std::make_shared<WaveformKind>());
    WindowTableInit();
    WavStoreReset();
    area.resize(800, 600);
    area.show();
    host_->mdiArea = [this] { return &area; };
  }
  void TearDown() override {
    for (QMdiSubWindow* frame : area.subWindowList()) delete frame;
    for (int16_t w = 1; w <= kWindowCount; ++w) WindowFormForget(w);
    WavStoreReset();
    WindowTableInit();
    CommandTest::TearDown();
  }

  // Starts the model's instrument with `trace` as the waveforms of inputs A
  // and B (numbers 10 and 20), B's levels shifted so they differ.
  void startWith(int16_t model, const sim::Trace& trace) {
    startModel(model, false);
    linkState().connected = true;
    content().waveforms[10] = trace;
    sim::Trace b = trace;
    for (int32_t& v : b.values) v = v / 2;
    content().waveforms[20] = b;
  }

  std::vector<int16_t> waveformWindows() const {
    std::vector<int16_t> out;
    for (int16_t w = 1; w <= kWindowCount; ++w) {
      if (WavIsWaveformWindow(w)) out.push_back(w);
    }
    return out;
  }

  QMdiArea area;
  zk::test::ShippedTexts shipped;
  ScopedHooks<KindRegistry> kinds_{kindRegistry()};
  ScopedHooks<WindowHostHooks> host_{windowHostHooks()};
  ScopedHooks<AcquisitionHooks> acquisition_{acquisitionHooks()};
};

}  // namespace zk::testing
