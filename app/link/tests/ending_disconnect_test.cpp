// The program's ending as the link meets it: asked to end (InstrAskToEnd)
// from inside a wait of a transfer, the transfer goes on to its next safe
// point (the end of the reply under way, the next block of a screen, which
// it stops), pays what it owes as it returns, and the disconnect after it
// sets the instrument back to the rate it was found at before the port
// closes. The instrument refuses that rate while a transfer is still under
// way, so its rate after the ending shows that the transfer was over first.
// An instrument silent for the short class is given up and sent nothing
// more.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "link/comm/ending.h"
#include "link/commands/meter/meter_commands.h"
#include "link/commands/screen/screen_commands.h"
#include "link/commands/setup/setup_commands.h"
#include "link/commands/status/status_commands.h"
#include "link/commands/waveform/waveform_commands.h"
#include "link/connect/connection.h"
#include "link/tests/commands_fixture.h"
#include "services/core/binding/zkbase_exports.h"

namespace {

using namespace zk;
using namespace zk::testing;
using namespace std::chrono_literals;
using Heard = std::vector<std::string>;

constexpr int16_t kP59B = 23;
// The line runs at the program's rate; the instrument was found at the
// other.
constexpr int32_t kProgramRate = 19200;
constexpr int32_t kFirstRate = 9600;
const std::string kRateBack = "PC 9600";

struct Block {
  ~Block() {
    if (handle != 0) libzkbase::MemFree(handle);
  }
  uint32_t handle = 0;
};

// A transfer as far as the line: false when it brought nothing.
using Transfer = std::function<bool()>;

bool waveformHeld() {
  TransferHold hold;
  if (hold.hold() != kLinkOk) return true;
  Block block;
  int16_t extra = 0;
  if (InstrQueryWaveform(0, block.handle, extra) == 0) return false;
  hold.release();
  return true;
}

// A memory's setup recalled in place of the user's own, which is owed
// back from then on, and read.
bool memoryRecalled() {
  ByteArray own;
  if (InstrQuerySetup(own, 0, false) != kLinkOk) return true;
  linkState().debts.activeSetup = own;
  if (InstrRecallSetup(1, false) != kLinkOk) return true;
  return !InstrQuerySetupBlocks(0, false).empty();
}

bool screen() { return !InstrQueryScreen(0, kScreenPng).empty(); }
bool setupRead() { return !InstrQuerySetupBlocks(0, false).empty(); }
bool readings() { return !InstrQueryAllReadings().empty(); }

class EndingDisconnectTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    // The rate switch's settle is for a real line.
    hooks_->intervalSlice = [](int32_t) {};
    sim::Profile p59b = sim::profileFor(kP59B);
    p59b.rate = kProgramRate;
    start(p59b);
    linkState().model = InstrumentModel(kP59B);
    linkState().firstContactBaud = kFirstRate;
    linkState().debts.rate = kFirstRate;
    // Long enough to be under way at the ending.
    sim::Trace wave = content().waveforms[10];
    wave.values.assign(3000, 10);
    content().waveforms[10] = wave;
    content().screens[2] = std::string(3000, 'p');
    content().screenBlockSize = 200;
    sim::SetupItems setup;
    for (uint8_t id = 130; id < 150; ++id) setup.emplace_back(id, std::string(150, char(id)));
    content().setups[0] = setup;
    content().readings = "1,1,1,1,1,0,1.234E+00" + std::string(1500, ' ');
  }

  // Runs `transfer`; the ending is asked from inside its waits as soon as
  // `due` holds, and the ending's disconnect runs once it has returned.
  // How long it took from the request until the port closed.
  int64_t endDuring(const Transfer& transfer, const std::function<bool()>& due) {
    QTimer poll;
    QElapsedTimer sinceEnding;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (!due()) return;
      poll.stop();
      sinceEnding.start();
      InstrAskToEnd();
    });
    poll.start();
    brought = transfer();
    InstrDisconnect(true);
    return sinceEnding.isValid() ? sinceEnding.elapsed() : -1;
  }

  bool heardCommand(const std::string& command) const { return heardCount(command) > 0; }
  std::size_t heardCount(const std::string& command) const {
    const Heard h = heard();
    return static_cast<std::size_t>(std::count(h.begin(), h.end(), command));
  }

  bool brought = true;
};

struct EndingCase {
  const char* name;
  Transfer transfer;
  std::string command;  // the transfer's command, as heard
  // The ending comes once the instrument has heard the command this many
  // times and then this long has passed.
  int times;
  int afterMs;
  bool brought;  // the transfer brought what it read: its safe point came after
  Heard tail;    // what the instrument heard from the command on
};
void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class EndingDuring : public EndingDisconnectTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(EndingDuring, TheTransferEndsTheHoldIsReleasedAndTheFirstRateIsBack) {
  const EndingCase& c = GetParam();
  QElapsedTimer heardAt;
  const int64_t after = endDuring(c.transfer, [&] {
    if (heardCount(c.command) < static_cast<std::size_t>(c.times)) return false;
    if (!heardAt.isValid()) heardAt.start();
    return heardAt.elapsed() >= c.afterMs;
  });
  ASSERT_GE(after, 0) << "the ending did not come during the transfer";
  EXPECT_EQ(brought, c.brought);
  Heard h = heard();
  const auto from = std::find(h.begin(), h.end(), c.command);
  EXPECT_EQ(Heard(from, h.end()), c.tail);
  EXPECT_EQ(sim->rate(), kFirstRate) << "the instrument was left at the program's rate";
  EXPECT_FALSE(linkState().connected);
  EXPECT_FALSE(CommPortOpen());
  EXPECT_FALSE(linkState().exchangeBusy);
  EXPECT_FALSE(linkState().debts.run);
  EXPECT_TRUE(questions.empty());
  EXPECT_FALSE(InstrGivenUp());
  EXPECT_LT(after, linkState().shortTimeout + 1000 + 3000);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Transfers, EndingDuring,
    ::testing::Values(
        //         name                  transfer       command      times after brought tail
        EndingCase{"WaveformMidReply",   waveformHeld,  "QW10",      1,    150,  true,   {"QW10", "AT", kRateBack}},
        EndingCase{"ScreenMidHandshake", screen,        "0",         3,    0,    false,  {"0", "0", "0", "2", kRateBack}},
        EndingCase{"SetupMidReply",      setupRead,     "QS",        1,    100,  true,   {"QS", kRateBack}},
        EndingCase{"ReadingsMidReply",   readings,      "QM",        1,    100,  true,   {"QM", kRateBack}}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });
// clang-format on

// The ending comes before the instrument has acknowledged the transfer's
// command: the answer is waited for and dropped, then the hold is released.
TEST_F(EndingDisconnectTest, AnAnswerNotBegunYetIsWaitedForFirst) {
  sim::Fault slow;
  slow.ackDelay = 200ms;
  sim->setFault("QW", slow);
  endDuring(waveformHeld, [this] { return heardCommand("QW10"); });
  EXPECT_EQ(heard(), (Heard{"HO", "QW10", "AT", kRateBack}));
  EXPECT_EQ(sim->rate(), kFirstRate);
}

// The user's own setup, which a memory's took the place of, goes back
// before anything else is sent.
TEST_F(EndingDisconnectTest, TheOwnSetupGoesBackInPlaceOfAMemorys) {
  sim::SetupItems small;
  for (uint8_t id = 130; id < 134; ++id) small.emplace_back(id, std::string(20, char(id)));
  content().setups[0] = small;
  content().setups[1] = small;
  ByteArray own;
  ASSERT_EQ(InstrQuerySetup(own, 0, false), kLinkOk);
  sim->forgetHeard();
  endDuring(memoryRecalled, [this] { return heardCommand("RS 1"); });
  const Heard h = heard();
  ASSERT_GE(h.size(), 3u);
  EXPECT_EQ(Heard(h.end() - 3, h.end()),
            (Heard{"PS", "<" + std::to_string(own.size() + 1) + " data bytes>", kRateBack}));
  EXPECT_EQ(sim->rate(), kFirstRate);
}

// A reply that pauses inside: the ending that comes in the pause waits for
// the rest before it sends anything, or the run command would be read as
// the rest of the reply (and the rate refused, the transfer still open).
TEST_F(EndingDisconnectTest, AReplyThatPausesIsDrainedFirst) {
  sim::Fault pause;
  pause.stallAfter = 40;
  // Within the short class, which bounds the wait.
  pause.stallFor = std::chrono::milliseconds(linkState().shortTimeout * 6 / 10);
  sim->setFault("QW", pause);
  QElapsedTimer since;
  endDuring(waveformHeld, [&] {
    if (!heardCommand("QW10")) return false;
    if (!since.isValid()) since.start();
    return since.elapsed() >= 150;
  });
  EXPECT_EQ(heard(), (Heard{"HO", "QW10", "AT", kRateBack}));
  EXPECT_EQ(sim->rate(), kFirstRate) << "the rate was sent into the reply's pause";
}

// A transfer that fails between its hold and its release pays the release
// as it leaves, so that the instrument runs again.
class FailedTransfer : public EndingDisconnectTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FailedTransfer, LetsTheInstrumentRunAgain) {
  sim::Fault bad;
  if (GetParam()) {
    bad.block = 0;
    bad.badChecksum = true;
  } else {
    bad.ack = "x\r";
  }
  sim->setFault("QW", bad);
  sim->forgetHeard();
  EXPECT_FALSE(waveformHeld()) << CommCheckError();
  EXPECT_EQ(heard(), (Heard{"HO", "QW10", "AT"}));
  EXPECT_FALSE(linkState().debts.run);
}

INSTANTIATE_TEST_SUITE_P(Faults, FailedTransfer, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "AChecksumError" : "AGarbledAcknowledge");
                         });

// The run command is owed only between a hold that went through and its
// release, and only on the connection that held: a hold the instrument
// refused owes nothing, nor does one a dropped link took with it.
TEST_F(EndingDisconnectTest, OnlyAHoldThatWentThroughOnThisConnectionOwesTheRun) {
  {
    sim::Fault refused;
    refused.refuse = '2';
    sim->setFault("HO", refused);
    TransferHold hold;
    EXPECT_NE(hold.hold(), kLinkOk);
    InstrDisconnect(true);
    EXPECT_EQ(heard(), (Heard{"HO", "ST", kRateBack})) << "a refused hold";
  }
  {
    ASSERT_TRUE(CommOpenLink(kTestPort, sim->rate()));
    linkState().debts.rate = kFirstRate;
    sim->forgetHeard();
    TransferHold hold;
    ASSERT_EQ(hold.hold(), kLinkOk);
    InstrDisconnect(false);
    ASSERT_TRUE(CommOpenLink(kTestPort, sim->rate()));
    linkState().debts.rate = kFirstRate;
    InstrDisconnect(true);
    EXPECT_EQ(heard(), (Heard{"HO", kRateBack})) << "a hold the dropped link took with it";
  }
}

// An upload under way when the ending comes (the instrument holds it back
// with XOFF) is sent to its end, so that what follows is heard as
// commands, not as the upload's data.
TEST_F(EndingDisconnectTest, AnUploadIsSentToItsEnd) {
  sim::SetupItems items;
  for (uint8_t id = 130; id < 138; ++id) items.emplace_back(id, std::string(150, char(id)));
  content().setups[0] = items;
  ByteArray setup;
  ASSERT_EQ(InstrQuerySetup(setup, 0, false), kLinkOk);
  // The upload crosses the line well within the classes of these tests.
  ASSERT_EQ(InstrChangeBaud(57600, linkState().mediumTimeout), kLinkOk);
  sim::Fault held;
  held.holdOutput = 300ms;
  sim->setFault("PS", held);
  sim->forgetHeard();
  endDuring([&] { return InstrProgramSetup(setup, 0) == kLinkOk; },
            [this] { return heardCommand("PS") && CommOutCount() > 0; });
  ASSERT_FALSE(content().uploads.empty());
  EXPECT_EQ(content().uploads.back().bytes, std::string(setup.begin(), setup.end()));
  EXPECT_EQ(heard(), (Heard{"PS", "<" + std::to_string(setup.size() + 1) + " data bytes>", kRateBack}));
  EXPECT_EQ(sim->rate(), kFirstRate);
}

// A "PS" whose acknowledge the ending comes before: an instrument that
// accepted it waits for the setup's data and would take every command that
// follows as part of them, so the data go out first, whole; one that
// refused it is sent none. Either way the rate goes back after.
struct SetupCommandUnderWay {
  const char* name;
  char refuse;  // the acknowledge's digit, 0: accepted
  bool dataSent;
};

TEST_F(EndingDisconnectTest, ASetupCommandBeforeItsAcknowledgeIsCompletedOrDropped) {
  const SetupCommandUnderWay cases[] = {
      {"accepted", 0, true},
      {"refused", '1', false},
  };
  sim::SetupItems items;
  for (uint8_t id = 130; id < 134; ++id) items.emplace_back(id, std::string(20, char(id)));
  content().setups[0] = items;
  ByteArray setup;
  ASSERT_EQ(InstrQuerySetup(setup, 0, false), kLinkOk);
  const std::string data = "<" + std::to_string(setup.size() + 1) + " data bytes>";
  for (const SetupCommandUnderWay& c : cases) {
    SCOPED_TRACE(c.name);
    if (!CommPortOpen()) {
      ASSERT_TRUE(CommOpenLink(kTestPort, sim->rate()));
    }
    linkState().debts.rate = kFirstRate;
    content().uploads.clear();
    sim::Fault late;
    late.ackDelay = 200ms;
    late.refuse = c.refuse;
    sim->setFault("PS", late);
    sim->forgetHeard();
    endDuring([&] { return InstrProgramSetup(setup, 0) == kLinkOk; }, [this] { return heardCommand("PS"); });
    EXPECT_EQ(brought, c.dataSent);
    const Heard expected = c.dataSent ? Heard{"PS", data, kRateBack} : Heard{"PS", kRateBack};
    EXPECT_EQ(heard(), expected);
    EXPECT_EQ(sim->rate(), kFirstRate) << "the instrument was left at the program's rate";
    EXPECT_EQ(content().uploads.size(), c.dataSent ? 1u : 0u);
    if (c.dataSent && !content().uploads.empty()) {
      EXPECT_EQ(content().uploads.back().bytes, std::string(setup.begin(), setup.end()));
    }
  }
}

// An instrument that stops answering in the middle of a transfer holds the
// ending for the short class at most, and is given up: it is sent nothing
// more, since its answer to the hold's release could never be told from
// the transfer's.
TEST_F(EndingDisconnectTest, AnInstrumentThatDoesNotAnswerHoldsTheEndingForTheShortClassAtMost) {
  sim::Fault deaf;
  deaf.silent = true;
  sim->setFault("QW", deaf);
  linkState().longTimeout = 20000;
  QElapsedTimer ending;
  endDuring(waveformHeld, [&] {
    if (!heardCommand("QW10")) return false;
    ending.start();
    return true;
  });
  EXPECT_LT(ending.elapsed(), linkState().shortTimeout + 1000 + 3000);
  EXPECT_TRUE(InstrGivenUp());
  EXPECT_EQ(heard(), (Heard{"HO", "QW10"}));
  EXPECT_FALSE(CommPortOpen());
}

}  // namespace
