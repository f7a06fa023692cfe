// A repeated transfer against the simulated instrument: the waveform loop
// fetches through the real command three times, overwriting what the update
// before fetched, with the interval kept on the test's clock.
#include <algorithm>

#include "link/commands/waveform/waveform_commands.h"
#include "transfer/tests/transfer_fixture.h"

namespace {

using namespace zk;
using namespace zk::testing;

TEST_F(TransferTest, RepeatsWaveformFetchesFromTheInstrument) {
  start(sim::profileFor(static_cast<int16_t>(InstrumentModel::kP52)));
  linkState().model = InstrumentModel::kP52;
  linkState().connected = true;
  transferSettingsTable()[kTransferWaveform] = {kAcqSingle, 3, 5, kNewModeOverwrite, kMultipleYes};
  MultransSelectKind(kTransferWaveform, true);

  // Overwrite mode: every update goes where the one before went.
  uint32_t window = 0;
  std::vector<uint32_t> fetched;
  const Run r = run(kTransferWaveform, 1, [&](int, int) {
    int16_t extra = 0;
    fetched.push_back(InstrQueryWaveform(0, window, extra));
    // The fetch takes a second and a half of the test's clock.
    advance(1500);
  });
  ASSERT_NE(window, 0u);
  EXPECT_EQ(fetched, (std::vector<uint32_t>{window, window, window}));
  // The clock is read in whole seconds: each update starts within half a
  // second of 5 s after the one before.
  EXPECT_EQ(r.updateStarts, (std::vector<int64_t>{0, 4500, 9500}));
  const std::vector<std::string> commands = heard();
  EXPECT_EQ(std::count_if(commands.begin(), commands.end(),
                          [](const std::string& c) { return c.rfind("QW", 0) == 0; }),
            3);
  EXPECT_FALSE(transferState().running);
  EXPECT_EQ(panels.panels()->panelText(4), "3");
  libzkbase::MemFree(window);
}

}  // namespace
