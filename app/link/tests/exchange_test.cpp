// The exchange against the simulated instrument: one exchange at a time,
// inactivity rather than total time, output held by XOFF, the screen block
// handshake, and a line that is lost in the middle of a block.
#include <gtest/gtest.h>

#include "link/comm/line_watch.h"
#include "link/connect/connection.h"
#include "link/dialogs/connect_commands.h"
#include "link/exchange/exchange.h"
#include "link/tests/link_fixture.h"
#include "link/tests/sim_commands.h"

namespace {

using namespace zk;
using namespace zk::testing;
using namespace std::chrono_literals;

// What the main window's idle tick runs for the link.
void idleTick() {
  CommPollLineErrors();
  InstrOfferReconnect();
}

TEST_F(SimLinkTest, AnExchangeWhileOneRunsOrWhileNotConnectedSendsNothing) {
  start(testProfile());
  sim::Fault late;
  late.ackDelay = 100ms;
  sim->setFault("BIG", late);
  LinkError inner = kLinkOk;
  int innerDepth = 0;
  later(20, [&] {
    innerDepth = LinkWaitDepth();
    inner = opAcknowledge();
  });
  ByteArray reply;
  EXPECT_EQ(opReplyLine(20, &reply), kLinkOk);
  EXPECT_GE(innerDepth, 1);  // it came while the first one waited
  EXPECT_EQ(inner, kLinkExchangeRunning);
  EXPECT_EQ(textOf(reply), std::string(20, 'x') + "\r");
  EXPECT_EQ(heard(), std::vector<std::string>{"BIG 20"});

  CommCloseLink();
  EXPECT_EQ(opAcknowledge(), kLinkNotConnected);
  EXPECT_EQ(opWaveform(), kLinkNotConnected);
  EXPECT_EQ(heard(), std::vector<std::string>{"BIG 20"});
  EXPECT_TRUE(sim->received() == "BIG 20\r");
}

// The class limits silence, not the whole reply: at 1200 baud a reply that
// takes several times the class arrives, a stall of twice the class fails;
// for a reply line and for a block.
struct Pace {
  bool block;
  bool stall;
};

void PrintTo(const Pace& pace, std::ostream* os) {
  *os << (pace.block ? "block" : "reply line") << (pace.stall ? ", stalled" : ", steady");
}

class Inactivity : public SimLinkTest, public ::testing::WithParamInterface<Pace> {};

TEST_P(Inactivity, TheTimeOutIsInactivityNotTotalTime) {
  const Pace pace = GetParam();
  start(testProfile(1200));
  LinkState& s = linkState();
  s.mediumTimeout = 300;
  const int length = 150;  // about 1.3 s on the line
  sim::Fault fault;
  if (pace.stall) {
    fault.stallAfter = 60;
    fault.stallFor = std::chrono::milliseconds(2 * s.mediumTimeout + 100);
  }
  sim->setFault(pace.block ? "QW" : "BIG", fault);
  QElapsedTimer clock;
  clock.start();
  ByteArray got;
  const LinkError result = pace.block ? opWaveform(length, &got) : opReplyLine(length, &got);
  if (pace.stall) {
    // Ended by the inactivity; a reply that began is told as a bad answer.
    EXPECT_EQ(result, kLinkBadAck);
    EXPECT_TRUE(got.empty());
  } else {
    EXPECT_EQ(result, kLinkOk);
    EXPECT_GE(clock.elapsed(), 3 * s.mediumTimeout);
    EXPECT_EQ(got.size(), pace.block ? std::size_t(length + 5) : std::size_t(length + 1));
  }
}

INSTANTIATE_TEST_SUITE_P(Paces, Inactivity,
                         ::testing::Values(Pace{false, false}, Pace{false, true}, Pace{true, false},
                                           Pace{true, true}),
                         [](const ::testing::TestParamInfo<Pace>& info) {
                           return std::string(info.param.block ? "Block" : "ReplyLine") +
                                  (info.param.stall ? "Stalled" : "Steady");
                         });

// Output flow control: while the instrument holds XOFF nothing is sent, and
// after XON everything arrives.
// An answer that comes after its command timed out is dropped: the next
// query gets its own answer, whether the late part was the acknowledge with
// the reply, the reply alone, or the acknowledge with the reply some tens of
// milliseconds behind it.
TEST_F(SimLinkTest, ALateAnswerNeverAnswersTheNextQuery) {
  struct Case {
    const char* what;
    sim::Fault fault;
    LinkError firstResult;
  };
  const LinkState& s = linkState();
  sim::Fault lateAck;
  lateAck.ackDelay = std::chrono::milliseconds(s.shortTimeout + 200);
  sim::Fault lateReply;
  lateReply.stallAfter = 0;
  lateReply.stallFor = std::chrono::milliseconds(s.mediumTimeout + 200);
  sim::Fault lateInParts = lateAck;
  lateInParts.stallAfter = 0;
  lateInParts.stallFor = std::chrono::milliseconds(60);
  const Case cases[] = {{"the acknowledge and the reply late", lateAck, kLinkBadAck},
                        {"the reply late", lateReply, kLinkTimeout},
                        {"the acknowledge late, the reply behind it", lateInParts, kLinkBadAck}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(testProfile());
    int answers = 0;
    sim->profile().handlers["QV"] = [&answers](sim::Instrument&, const std::string&) {
      return sim::accepted({sim::line("value " + std::to_string(++answers))});
    };
    sim->setFault("QV", c.fault);
    const auto query = [](ByteArray& reply) {
      if (!CommBeginExchange()) return CommCheckError();
      reply = InstrQuery(QStringLiteral("QV"), true, linkState().shortTimeout);
      CommEndExchange();
      return CommCheckError();
    };
    ByteArray reply;
    EXPECT_EQ(query(reply), c.firstResult);
    EXPECT_TRUE(reply.empty());
    EXPECT_EQ(query(reply), kLinkOk);
    EXPECT_EQ(textOf(reply), "value 2\r");
    EXPECT_EQ(query(reply), kLinkOk);
    EXPECT_EQ(textOf(reply), "value 3\r");
    EXPECT_EQ(heard(), (std::vector<std::string>{"QV", "QV", "QV"}));
    TearDown();
    SetUp();
  }
}

// An answer that never came (or stopped coming) is waited for before the
// next command as long again as its class, the short class at most: a
// query of the medium class that went unanswered holds the next command
// that long, not its whole class again.
TEST_F(SimLinkTest, AnAnswerThatNeverCameHoldsTheNextCommandForTheShortClassAtMost) {
  start(testProfile());
  LinkState& s = linkState();
  s.mediumTimeout = 6 * s.shortTimeout;
  int answers = 0;
  sim->profile().handlers["QV"] = [&answers](sim::Instrument&, const std::string&) {
    return sim::accepted({sim::line("value " + std::to_string(++answers))});
  };
  sim::Fault silent;
  silent.silent = true;
  sim->setFault("QV", silent);
  const auto query = [](ByteArray& reply) {
    if (!CommBeginExchange()) return CommCheckError();
    reply = InstrQuery(QStringLiteral("QV"), true, linkState().mediumTimeout);
    CommEndExchange();
    return CommCheckError();
  };
  ByteArray reply;
  EXPECT_EQ(query(reply), kLinkBadAck);
  QElapsedTimer held;
  held.start();
  EXPECT_EQ(query(reply), kLinkOk);
  EXPECT_EQ(textOf(reply), "value 1\r");
  // Well short of the medium class, whatever the machine's load.
  EXPECT_LT(held.elapsed(), s.shortTimeout + s.mediumTimeout / 2)
      << "the next command waited the whole class";
}

// Asked to, the link waits out the answer a timed-out query owes: until
// that answer has come, and drops it, so that the next query gets its own.
// With nothing owed, or while another exchange runs, it returns at once and
// leaves what is owed for later.
TEST_F(SimLinkTest, TheLinkAwaitsAnOwedAnswerWhenAsked) {
  start(testProfile());
  const LinkState& s = linkState();
  int answers = 0;
  sim->profile().handlers["QV"] = [&answers](sim::Instrument&, const std::string&) {
    return sim::accepted({sim::line("value " + std::to_string(++answers))});
  };
  const auto query = [](ByteArray& reply) {
    if (!CommBeginExchange()) return CommCheckError();
    reply = InstrQuery(QStringLiteral("QV"), true, linkState().shortTimeout);
    CommEndExchange();
    return CommCheckError();
  };
  const int atOnce = s.shortTimeout / 5;
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(InstrAwaitLateAnswer());
  EXPECT_LT(clock.elapsed(), atOnce);

  // The answer comes 300 ms after the query gave up on it.
  constexpr int kLateByMs = 300;
  sim::Fault late;
  late.ackDelay = std::chrono::milliseconds(s.shortTimeout + kLateByMs);
  sim->setFault("QV", late);
  ByteArray reply;
  EXPECT_EQ(query(reply), kLinkBadAck);
  clock.restart();
  ASSERT_TRUE(CommBeginExchange());
  EXPECT_FALSE(InstrAwaitLateAnswer());
  CommCheckError();
  CommEndExchange();
  EXPECT_LT(clock.elapsed(), atOnce);

  EXPECT_TRUE(InstrAwaitLateAnswer());
  EXPECT_GE(clock.elapsed(), kLateByMs - atOnce);
  clock.restart();
  EXPECT_FALSE(InstrAwaitLateAnswer());
  EXPECT_LT(clock.elapsed(), atOnce);
  EXPECT_EQ(query(reply), kLinkOk);
  EXPECT_EQ(textOf(reply), "value 2\r");
  EXPECT_EQ(heard(), (std::vector<std::string>{"QV", "QV"}));
}

TEST_F(SimLinkTest, NothingIsSentWhileXoffIsHeldAndNothingIsLostAfterXon) {
  std::string uploaded;
  start(testProfile(38400, &uploaded));
  sim::Fault hold;
  hold.holdOutput = 300ms;
  sim->setFault("UP", hold);
  const std::string data = dataBytes(1200);  // three slices, CR bytes among them
  EXPECT_EQ(opUpload(data), kLinkOk);
  EXPECT_EQ(uploaded, data);
  ASSERT_EQ(sim->flowLog().size(), 2u);
  EXPECT_TRUE(sim->flowLog()[0].held);
  const auto xon = sim->flowLog()[1].at;
  const std::size_t dataStart = std::string("UP 1200\r").size();
  ASSERT_EQ(sim->received().size(), dataStart + data.size() + 1);
  EXPECT_GE(sim->receivedAt(dataStart), xon);
  // Flow control is on for the upload only.
  const std::vector<sim::LogEntry>& log = sim->log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(log[0].outputFlow && log[1].outputFlow);
  EXPECT_FALSE(sim->pty().slaveOutputFlow());
}

TEST_F(SimLinkTest, ScreenBlocksAreAskedForAgainUpToFiveTimes) {
  start(testProfile());
  const std::string joined = kScreenParts[0] + kScreenParts[1] + kScreenParts[2];
  sim::Fault failing;
  failing.block = 1;
  failing.failTimes = 4;
  sim->setFault("QP", failing);
  ByteArray got;
  EXPECT_EQ(opScreen(&got), kLinkOk);
  EXPECT_EQ(textOf(got), joined);
  EXPECT_EQ(heard(), (std::vector<std::string>{"QP 0,12,B", "0", "0", "1", "1", "1", "1", "0"}));

  failing.failTimes = 5;
  sim->setFault("QP", failing);
  EXPECT_EQ(opScreen(&got), kLinkFormat);
  EXPECT_TRUE(got.empty());
  const std::vector<std::string> all = heard();
  EXPECT_EQ(std::vector<std::string>(all.end() - 7, all.end()),
            (std::vector<std::string>{"0", "0", "1", "1", "1", "1", "2"}));
}

// The instrument goes away in the middle of a block: the exchange ends with
// the line error, the port is closed, the program goes on, and once it is
// ready the user is asked once whether to connect again.
TEST_F(SimLinkTest, AHangUpInABlockLosesTheLineAndOffersToReconnectOnce) {
  start(testProfile());
  std::vector<std::pair<int16_t, int32_t>> connects;
  hooks_->connect = [&](int16_t port, int32_t& baud, bool report) {
    EXPECT_TRUE(report);
    connects.emplace_back(port, baud);
  };
  sim::Fault cut;
  cut.stallAfter = 60;
  cut.stallFor = 20ms;
  cut.hangUp = true;
  sim->setFault("QW", cut);

  StatSetBusy();  // the command that runs the transfer
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(opWaveform(2000), kLinkLineError);
  EXPECT_LT(clock.elapsed(), linkState().mediumTimeout);  // noticed, not timed out
  EXPECT_TRUE(sim->hungUp());
  EXPECT_FALSE(CommPortOpen());
  EXPECT_FALSE(linkState().connected);
  EXPECT_TRUE(linkState().linkLost);
  EXPECT_EQ(linkState().pendingEvent, COMM_EVENT_DEVICE);

  InstrReportLinkError();  // told once, by the question below
  EXPECT_EQ(opAcknowledge(), kLinkNotConnected);
  idleTick();
  EXPECT_TRUE(questions.empty());  // not while a command runs
  StatSetReady();
  answer = kMsgYes;
  idleTick();
  idleTick();
  EXPECT_EQ(questions, std::vector<int32_t>{kTextReconnect});
  EXPECT_EQ(connects, (std::vector<std::pair<int16_t, int32_t>>{{kTestPort, 38400}}));
  EXPECT_FALSE(linkState().linkLost);
}

// After a lost line the reconnect finds the instrument again and exchanges
// work.
TEST_F(SimLinkTest, TheProgramIsUsableAgainAfterReconnecting) {
  hooks_->connect = InstrConnect;
  hooks_->disconnect = InstrDisconnect;
  start(testProfile());
  auto second = std::make_unique<sim::Instrument>(testProfile());
  sim::SimDriver secondDriver(*second);
  sim->hangUpNow();
  // The instrument comes back on another device under the same port number.
  ASSERT_EQ(libzkbase::ComPortOverride(kTestPort, second->path().c_str()), 0);
  answer = kMsgYes;
  idleTick();
  EXPECT_EQ(questions, std::vector<int32_t>{kTextReconnect});
  ASSERT_TRUE(linkState().connected);
  EXPECT_EQ(opReplyLine(5), kLinkOk);
  std::vector<std::string> secondHeard;
  for (const sim::LogEntry& e : second->log()) secondHeard.push_back(e.command);
  EXPECT_EQ(secondHeard, (std::vector<std::string>{"", "", "ID", "IS", "BIG 5"}));
  InstrDisconnect(false);
}

}  // namespace
