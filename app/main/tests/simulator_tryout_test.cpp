// A user without an instrument follows the README with the simulated one as
// it starts, whichever model it plays: its waveforms of inputs A and B make
// spectra without a word of complaint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/core/events/program_events.h"
#include "spectrum/data/spectrum_defaults.h"
#include "spectrum/data/spectrum_store.h"
#include "spectrum/document/spectrum_source.h"
#include "spectrum/document/spectrum_window.h"
#include "spectrum/kind/spectrum_kind.h"
#include "waveform/data/trace_lifecycle.h"
#include "waveform/data/waveform_hooks.h"
#include "waveform/tests/fetch_fixture.h"
#include "waveform/waveform_access.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/table/window_hooks.h"
#include "zktest/program_folder.h"
#include "zktest/scripted_message_box.h"

namespace zk::testing {
namespace {

// Played as the model of the parameter.
class SimulatorTryout : public FetchTest, public ::testing::WithParamInterface<int16_t> {
 protected:
  void SetUp() override {
    FetchTest::SetUp();
    test::useProgramFolder();
    spectrum::SpStoreReset();
    spectrum::spectrumDefaults() = spectrum::SpDefaults();
    KindRegister(std::make_shared<spectrum::SpectrumKind>());
    QObject::connect(&programEvents(), &ProgramEvents::traceChanged, &traceListener_,
                     spectrum::FftRecalcForTrace);
    QObject::connect(&programEvents(), &ProgramEvents::traceClosing, &traceListener_,
                     spectrum::FftDetachTrace);
  }
  void TearDown() override {
    for (int16_t n = 1; n <= kWindowCount; ++n) {
      if (WindowKindOf(n) != kKindSpectrum) continue;
      WindowModifiedSet(false, n);
      WindowClose(n);
    }
    spectrum::SpStoreReset();
    FetchTest::TearDown();
  }
  ScopedHooks<WaveformHooks> waveform_{waveformHooks()};
  // Connects the spectra to their traces as the install does.
  QObject traceListener_;
};

// Every model, each with the waveforms it holds when it starts.
TEST_P(SimulatorTryout, ItsWaveformsMakeSpectra) {
  test::ScriptedMessageBox boxes;
  startModel(GetParam(), false);
  linkState().connected = true;
  const int16_t w = WavCmdReadInputs(kReadInputsAB);
  ASSERT_NE(w, 0);
  std::vector<int16_t> traces;
  WavForEachTrace(w, [&traces](int16_t t, WvTrace&) { traces.push_back(t); });
  ASSERT_GE(traces.size(), 2u);
  for (const int16_t t : {traces.front(), traces.back()}) {
    WavSetActiveTrace(t);
    WindowActiveSet(w);
    const int16_t s = spectrum::FftNewWindow(w);
    ASSERT_NE(s, 0);
    EXPECT_EQ(spectrum::SpDataOf(s)->status, SP_STATUS_VALID) << t;
  }
  EXPECT_EQ(boxes.shown(), QStringList{});
}

std::vector<int16_t> simulatedModels() {
  std::vector<int16_t> models;
  for (const sim::Profile& profile : sim::allProfiles()) models.push_back(profile.model);
  return models;
}

INSTANTIATE_TEST_SUITE_P(Models, SimulatorTryout, ::testing::ValuesIn(simulatedModels()),
                         [](const ::testing::TestParamInfo<int16_t>& info) {
                           return "Model" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace zk::testing
