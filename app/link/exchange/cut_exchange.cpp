#include "link/exchange/cut_exchange.h"

#include <algorithm>
#include <utility>

#include "link/comm/comm_layer.h"
#include "link/comm/exchange_bracket.h"
#include "link/comm/late_answer.h"
#include "link/comm/line_watch.h"
#include "link/exchange/blocks.h"
#include "link/exchange/exchange.h"
#include "link/wait/line_wait.h"

namespace zk {
namespace {

// The acknowledge of a "PS" the disconnect cut into, read rather than
// dropped: an instrument that accepted it waits for the setup's data, which
// stay owed; one that refused it, or did not answer, is owed none.
bool judgeSetupAcknowledge(int32_t beginMs) {
  LinkState& s = linkState();
  CommTimerArm(beginMs);
  InstrReadAck();
  CommTimerStop();
  const LinkError e = CommCheckError();
  s.linkError = kLinkOk;
  s.timeoutPending = false;
  if (e != kLinkOk) s.debts.setupData.clear();
  return InstrAnswered(e);
}

}  // namespace

bool InstrAnswered(LinkError e) {
  return (e >= kLinkOk && e <= kLinkExchangeRunning) || e == kLinkInstrumentBusy;
}

bool InstrEndCutExchange(int32_t limitMs) {
  LinkState& s = linkState();
  const bool cut = s.exchangeBusy;
  // A command of the cut exchange that has gone out without its
  // acknowledge has what is left of its class for it (at most the limit);
  // so has a reply under way, which may pause inside (a command sent into
  // the pause would be read as the rest of the reply), and has ended once
  // the line stays quiet. An answer a time-out gave up on keeps what it
  // has left.
  // An ending that has waited the short class for the cut operation while
  // the line stayed quiet has given the instrument its time: only an answer
  // that shows at once counts as one.
  const bool waitedOut = std::exchange(s.endingWaitedOut, false);
  const bool ackOwed = cut && InstrAwaitingAcknowledge();
  const int32_t cutMs = ackOwed ? CommTimerLeftMs() : cut ? std::max(kAnswerQuietMs, CommTimerLeftMs()) : 0;
  const int32_t beginMs =
      waitedOut ? kAnswerQuietMs : std::min(limitMs, std::max(cutMs, CommLateAnswerLeftMs()));
  // Its outcome no longer counts: the link closes under it.
  if (cut) CommEndExchange();
  CommForgetLateAnswer();
  s.linkError = kLinkOk;
  s.timeoutPending = false;
  const ExchangeBracket exchange;
  if (!exchange.begun()) return false;
  if (cut && !InstrFinishCutText(limitMs, kMostDropMs)) return false;
  if (ackOwed && !s.debts.setupData.empty()) return judgeSetupAcknowledge(beginMs);
  s.debts.setupData.clear();
  return CommDropAnswer(beginMs) || (!ackOwed && !waitedOut);
}

void InstrEndingWaitedOut() { linkState().endingWaitedOut = true; }

void InstrFailCutExchange() {
  // A line lost under it is its outcome, told once by the question to
  // connect again.
  linkState().linkError = CommLineLost() ? kLinkLineError : kLinkNotConnected;
  LinkWakeWaits();
}

}  // namespace zk
