// The command layer on the port layer's in-memory back end: the bracket and
// the first error, the inactivity timer and Cancel, output that must leave
// the line before a purge, and line events.
#include <gtest/gtest.h>

#include <algorithm>

#include "link/comm/interval.h"
#include "link/comm/line_watch.h"
#include "link/exchange/exchange.h"
#include "link/tests/link_fixture.h"
#include "services/ui/progress/progress.h"

namespace {

using namespace zk;
using namespace zk::testing;

TEST_F(LinkTest, TheBracketRefusesWhenNotConnectedOrBusyAndTheFirstErrorWins) {
  EXPECT_FALSE(CommBeginExchange());
  EXPECT_EQ(CommCheckError(), kLinkNotConnected);
  ByteArray reply;
  EXPECT_EQ(InstrTransmit(bytesOf("ID"), true, reply, 100), kLinkNotConnected);

  LinkState& s = linkState();
  s.connected = true;
  ASSERT_TRUE(CommBeginExchange());
  CommSetError(kLinkChecksum);
  EXPECT_FALSE(CommBeginExchange());
  EXPECT_EQ(CommCheckError(), kLinkExchangeRunning);
  EXPECT_EQ(CommCheckError(), kLinkChecksum);  // the running exchange keeps its own
  s.linkError = kLinkOk;

  CommSetError(kLinkTimeout);
  CommSetError(kLinkChecksum);
  EXPECT_EQ(CommCheckError(), kLinkTimeout);

  // A pending line error is taken before a pending time-out.
  s.linkError = kLinkOk;
  s.timeoutPending = true;
  s.lineErrorPending = true;
  EXPECT_EQ(CommCheckError(), kLinkLineError);
  EXPECT_FALSE(s.timeoutPending);
  EXPECT_FALSE(s.lineErrorPending);
  CommEndExchange();
  EXPECT_FALSE(s.exchangeBusy);
  EXPECT_FALSE(CommTimerRunning());

  s.connected = false;
  s.configuredPort = 300;
  CommInitTables();
  EXPECT_EQ(s.configuredPort, 1);
  EXPECT_EQ(s.baudTable[1], 1200);
  EXPECT_EQ(s.baudTable[7], 57600);
  s.configuredPort = 12;
  EXPECT_EQ(CommPortName(), "COM12");
}

TEST_F(FakeLinkTest, CancelEndsARunningWaitWithATimeOutAtOnce) {
  ASSERT_TRUE(CommBeginExchange());
  CommTimerArm(linkState().longTimeout);
  EXPECT_TRUE(CommReadCount(0, false).empty());
  QElapsedTimer clock;
  clock.start();
  later(20, [] { CommCancel(); });
  feed("x");  // the bytes that come later do not give it more time
  later(25, [this] { feed("y"); });
  EXPECT_TRUE(CommReadCount(5, false).empty());
  EXPECT_EQ(CommCheckError(), kLinkTimeout);
  EXPECT_TRUE(linkState().cancel);
  EXPECT_LT(clock.elapsed(), linkState().longTimeout / 2);
  CommEndExchange();
}

// A read after the acknowledge finds the exchange's timer stopped; it arms
// the command's class itself instead of waiting for ever.
TEST_F(FakeLinkTest, AReadAfterTheAcknowledgeHasATimer) {
  ASSERT_TRUE(CommBeginExchange());
  answerNext("0\r");
  EXPECT_TRUE(InstrQuery(QStringLiteral("QW10"), false, 300).empty());
  ASSERT_EQ(CommCheckError(), kLinkOk);
  EXPECT_FALSE(CommTimerRunning());
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(CommReadCount(5, true).empty());
  EXPECT_EQ(CommCheckError(), kLinkTimeout);
  EXPECT_GE(clock.elapsed(), 250);
  CommEndExchange();
}

// The sender hands a slice over only once the output before it has left the
// line, so the purge before each slice drops nothing; a rate switch waits
// for the output in the same way.
TEST_F(FakeLinkTest, APurgeNeverDropsOutputThatWasQueued) {
  dev().queueWrites = true;
  std::vector<std::size_t> slices;
  QTimer line;  // the line takes a queued slice 5 ms after it came
  QObject::connect(&line, &QTimer::timeout, [&] {
    if (dev().queued == 0) return;
    slices.push_back(dev().queued);
    dev().queued = 0;
    if (dev().sent.size() == 2000) feed("0\r");
  });
  line.start(5);

  const std::string text(1999, 'a');
  ASSERT_TRUE(CommBeginExchange());
  InstrSendCommand(bytesOf(text), linkState().shortTimeout);
  EXPECT_EQ(CommCheckError(), kLinkOk);
  CommEndExchange();
  EXPECT_EQ(slices, (std::vector<std::size_t>{500, 500, 500, 500}));
  EXPECT_EQ(dev().sent, text + "\r");
  EXPECT_EQ(dev().dropped, 0u);
  // Nothing was stuck, so nothing was purged: a driver that does not count
  // what it still sends cannot lose it either.
  EXPECT_EQ(std::count(dev().calls.begin(), dev().calls.end(), "purge out"), 0);

  // The command before a switch is still on its way when the switch comes.
  hooks_->intervalSlice = [](int32_t) {};
  line.stop();
  libzkbase::GenComOutput(&linkState().port, "PC 9600\r", 8);
  ASSERT_EQ(CommOutCount(), 8);
  dev().calls.clear();
  later(30, [this] { dev().queued = 0; });
  CommSetBaud(9600);
  EXPECT_EQ(dev().dropped, 0u);
  EXPECT_EQ(dev().calls, (std::vector<std::string>{"purge in", "purge out", "change"}));
  EXPECT_EQ(dev().baud, 9600);
  EXPECT_EQ(linkState().configuredBaud, 9600);

  // Output that cannot leave (held for good) is given up after its line time
  // and the medium class, and only then dropped.
  dev().queued = 4;
  QElapsedTimer clock;
  clock.start();
  CommSetXonXoff(1);
  EXPECT_GE(clock.elapsed(), linkState().mediumTimeout - 50);
  EXPECT_EQ(dev().dropped, 4u);
  EXPECT_TRUE(dev().outputFlow);
}

TEST_F(FakeLinkTest, AcknowledgesNeverMoveTheProgressBarRepliesAndUploadsDo) {
  ProgressStart(10000);
  ASSERT_TRUE(CommBeginExchange());
  answerNext("0\r12345\r");
  EXPECT_EQ(textOf(InstrQuery(QStringLiteral("IS"), true, 300)), "12345\r");
  EXPECT_EQ(ProgressCurrent().done, 6);
  answerNext("0\r");
  InstrSendCommand(bytesOf(std::string(30, 'b')), 300);  // 31 with its CR
  EXPECT_EQ(ProgressCurrent().done, 6 + 31);
  answerNext("0\r");
  InstrSendCommand(bytesOf(std::string(29, 'c')), 300);
  EXPECT_EQ(ProgressCurrent().done, 6 + 31);
  EXPECT_EQ(CommCheckError(), kLinkOk);
  CommEndExchange();
  ProgressStop();
}

TEST_F(FakeLinkTest, LineEventsBecomeErrorsAndABreakDropsTheLink) {
  using namespace zk::serial;
  struct Case {
    uint32_t errors;
    bool connecting;
    LinkError error;  // of an exchange running meanwhile
    bool dropped;
    TextId text;
    bool reported;  // by InstrReportLinkError afterwards
  };
  const Case cases[] = {
      {kFraming, false, kLinkLineError, false, 12830, true},
      {kOverrun, false, kLinkLineError, false, 12840, true},
      {kParity, false, kLinkLineError, false, 12870, true},
      {kOutputFull, false, kLinkLineError, false, 12880, true},
      {kInputOverflow, false, kLinkOk, false, 0, false},
      {kBreak, true, kLinkLineError, false, 0, false},
      {kBreak, false, kLinkLineError, true, 0, false},
      {kDeviceError, false, kLinkLineError, true, 12800, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.errors);
    if (!CommPortOpen()) {
      ASSERT_TRUE(CommOpenLink(kTestPort, 19200));
    }
    LinkState& s = linkState();
    s.linkLost = false;
    s.connecting = c.connecting;
    questions.clear();
    ASSERT_TRUE(CommBeginExchange());
    CommTimerArm(linkState().mediumTimeout);
    later(10, [&] {
      dev().errors = c.errors;
      CommPollLineErrors();
    });
    if (c.error == kLinkOk) later(40, [this] { feed("z"); });
    CommReadCount(1, false);
    EXPECT_EQ(CommCheckError(), c.error);
    CommEndExchange();
    EXPECT_EQ(s.connected, !c.dropped);
    EXPECT_EQ(CommPortOpen(), !c.dropped);
    EXPECT_EQ(s.linkLost, c.dropped);
    if (c.error == kLinkLineError) {
      EXPECT_EQ(CommEventTextId(s.pendingEvent), c.text);
    }
    // A lost line is told by the reconnect question, not a second time.
    InstrReportLinkError();
    EXPECT_EQ(questions.size(), c.reported ? 1u : 0u);
    s.connecting = false;
    s.linkError = kLinkOk;
  }
}

}  // namespace
