// Operations asked for while another exchange waits for the instrument, as a
// timer, a click or an automation command asks them: each is refused with 6
// (or its own error) to its own caller, nothing of that reaches the running
// exchange, which brings its reply whole, and the link takes the next
// command. And a bracket that an exception leaves is ended all the same.
#include <gtest/gtest.h>

#include <functional>

#include "link/commands/meter/meter_commands.h"
#include "link/commands/screen/screen_commands.h"
#include "link/commands/setup/setup_commands.h"
#include "link/commands/status/status_commands.h"
#include "link/commands/waveform/waveform_commands.h"
#include "link/control/control_commands.h"
#include "link/identity/identity.h"
#include "link/tests/commands_fixture.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/errors/run_error.h"

namespace {

using namespace zk;
using namespace zk::testing;
using namespace std::chrono_literals;

constexpr int16_t kModel = 23;
constexpr int16_t kFirstSource = 0;
constexpr int kStallMs = 150;
constexpr int kNestedAfterMs = 40;
constexpr LinkError kNotAsked = -99;
// The message of error 6.
constexpr int32_t kTextExchangeRunning = 12650;

// A waveform block of zkbase, freed at the end.
struct Block {
  ~Block() {
    if (handle != 0) libzkbase::MemFree(handle);
  }
  uint32_t handle = 0;
};

class NestedExchangeTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    startModel(kModel, false);
  }

  // Fetches a waveform that stalls in the middle of its reply and runs
  // `nested` during the stall; the fetch must bring its whole waveform.
  void duringAWaveform(const std::function<void()>& nested) {
    sim::Fault stall;
    stall.stallAfter = 20;
    stall.stallFor = std::chrono::milliseconds(kStallMs);
    sim->setFault("QW", stall);
    bool ran = false;
    later(kNestedAfterMs, [&] {
      nested();
      ran = true;
    });
    Block block;
    int16_t extra = 0;
    EXPECT_NE(InstrQueryWaveform(kFirstSource, block.handle, extra), 0u);
    EXPECT_EQ(CommCheckError(), kLinkOk);
    EXPECT_TRUE(ran) << "the nested operation did not run during the fetch";
    EXPECT_EQ(heard(), std::vector<std::string>{"QW10"}) << "the nested operation sent something";
  }

  // The link is not left busy: the next command goes through.
  void expectTheLinkFree() {
    settle();
    EXPECT_FALSE(linkState().exchangeBusy);
    EXPECT_EQ(InstrViewScreen(1), kLinkOk);
    EXPECT_EQ(heard().back(), "VS 1");
  }
};

// Each value-returning operation: true when it gave its failure value.
struct Refused {
  const char* name;
  std::function<bool()> gaveNothing;
};

void PrintTo(const Refused& r, std::ostream* os) { *os << r.name; }

class NestedOperation : public NestedExchangeTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(NestedOperation, IsRefusedWith6AndLeavesTheRunningExchangeAlone) {
  bool empty = false;
  LinkError first = kNotAsked;
  LinkError again = kNotAsked;
  duringAWaveform([&] {
    empty = GetParam().gaveNothing();
    first = CommCheckError();
    // Asking again neither changes the answer nor takes the running
    // exchange's pending time-out or line error.
    again = CommCheckError();
  });
  EXPECT_TRUE(empty);
  EXPECT_EQ(first, kLinkExchangeRunning);
  EXPECT_EQ(again, kLinkExchangeRunning);
  expectTheLinkFree();
}

INSTANTIATE_TEST_SUITE_P(
    ValueReturning, NestedOperation,
    ::testing::Values(Refused{"waveform",
                              [] {
                                Block block;
                                int16_t extra = 0;
                                return InstrQueryWaveform(kFirstSource, block.handle, extra) == 0;
                              }},
                      Refused{"screen", [] { return InstrQueryScreen(0, kScreenPng).empty(); }},
                      Refused{"printer dump", [] { return InstrQueryPrintScreen().empty(); }},
                      Refused{"setup", [] { return InstrQuerySetupBlocks(0, false).empty(); }},
                      Refused{"identity",
                              [] { return InstrQueryId() == QString(kIdentityLength, QLatin1Char(' ')); }},
                      Refused{"reply line", [] { return InstrQueryInfo50().empty(); }},
                      Refused{"readings", [] { return InstrQueryAllReadings().empty(); }}));

TEST_F(NestedExchangeTest, ASourceTheModelHasNotIsToldAsSuchDuringAnotherExchange) {
  LinkError told = kNotAsked;
  duringAWaveform([&] {
    Block block;
    int16_t extra = 0;
    EXPECT_EQ(InstrQueryWaveform(kLastWaveformSource + 1, block.handle, extra), 0u);
    told = CommCheckError();
  });
  EXPECT_EQ(told, kSourceNotOnModel);
  expectTheLinkFree();
}

TEST_F(NestedExchangeTest, APanelCommandDuringAnotherExchangeIsToldAndLeavesThatOneAlone) {
  duringAWaveform([] { CntrlArmTrigger(); });
  EXPECT_EQ(questions, std::vector<int32_t>{kTextExchangeRunning});
  EXPECT_EQ(CommCheckError(), kLinkOk);
  expectTheLinkFree();
}

// A failure that throws out of an operation (a library that cannot be
// loaded) ends its exchange on the way out.
TEST_F(NestedExchangeTest, AnExceptionInsideABracketEndsTheExchange) {
  hooks_->expectedBlockSize = [](int16_t, int16_t) -> int32_t {
    throw RunError(run_error::kLibraryNotLoaded, "library missing");
  };
  Block block;
  int16_t extra = 0;
  EXPECT_THROW(InstrQueryWaveform(kFirstSource, block.handle, extra), RunError);
  hooks_->expectedBlockSize = [](int16_t, int16_t) { return -1; };
  expectTheLinkFree();
}

}  // namespace
