// Sending the active waveform back: the instrument receives the upload block
// exactly as zksignal built it, in memory 1 (code 13) or 2 (code 23); an
// instrument outside scope mode or refusing the memory is told about, and
// nothing stays running.
#include "link/commands/status/status_reply.h"
#include "services/core/binding/zksignal_exports.h"
#include "services/ui/progress/progress.h"
#include "waveform/commands/send_waveform.h"
#include "waveform/tests/fetch_fixture.h"
#include "waveform/tests/waveform_fixture.h"

namespace {

using namespace zk;
using namespace zk::testing;

std::string blockOf(const WvRecord& rec) {
  const uint32_t block = libzksignal::WvCreateWv(&rec);
  std::string bytes(libzkbase::MemSize(block), '\0');
  libzkbase::GenGlobalToVbStr(block, 0, bytes.data(), static_cast<int32_t>(bytes.size()));
  libzkbase::MemFree(block);
  const size_t n = (static_cast<uint8_t>(bytes[4]) << 8) | static_cast<uint8_t>(bytes[5]);
  return bytes.substr(0, 6 + 2 * n);
}

class SendTest : public FetchTest {
 protected:
  void SetUp() override {
    FetchTest::SetUp();
    startWith(24, rampTrace(600));
    linkState().firmware = 6.0;
    w = WavCmdReadInputs(kReadInputA);
    ASSERT_NE(w, 0);
    WindowActiveSet(w);
  }
  int16_t w = 0;
};

TEST_F(SendTest, TheInstrumentReceivesTheBlockByteForByteInEitherMemory) {
  ASSERT_TRUE(WavCanSendWaveform());
  const std::string expected = blockOf(*WavWindowShownRecord(w));
  for (int16_t target : {0, 1}) {
    content().uploads.clear();
    WavCmdSendWaveform(target);
    ASSERT_EQ(content().uploads.size(), 1u) << target;
    const sim::Upload& up = content().uploads[0];
    EXPECT_EQ(up.command, target == 0 ? "PW 13,v" : "PW 23,v");
    // "#0", the flag byte, the length, the data and the checksum.
    ASSERT_EQ(up.bytes.size(), expected.size() + 6);
    EXPECT_EQ(up.bytes.substr(5, expected.size()), expected) << target;
  }
  EXPECT_EQ(ProgressCurrent().active, kProgressOff);
  EXPECT_EQ(StatBusyDepth(), 0);
}

TEST_F(SendTest, NothingIsSentOutsideScopeModeOrIntoARefusingMemory) {
  content().modeReply = 99;
  questions.clear();
  WavCmdSendWaveform(0);
  EXPECT_TRUE(content().uploads.empty());
  EXPECT_EQ(questions, std::vector<int32_t>{14250});
  content().modeReply = 1;
  sim->setFault("PW", refusing('2'));
  questions.clear();
  WavCmdSendWaveform(1);
  EXPECT_EQ(questions, std::vector<int32_t>{14240});
  EXPECT_EQ(ProgressCurrent().active, kProgressOff);
}

}  // namespace
