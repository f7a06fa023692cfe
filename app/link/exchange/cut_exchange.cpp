#include "link/exchange/cut_exchange.h"

#include <algorithm>

#include "link/comm/comm_layer.h"
#include "link/comm/exchange_bracket.h"
#include "link/comm/late_answer.h"
#include "link/exchange/blocks.h"
#include "link/exchange/exchange.h"
#include "link/wait/line_wait.h"

namespace zk {

bool InstrAnswered(LinkError e) {
  return (e >= kLinkOk && e <= kLinkExchangeRunning) || e == kLinkInstrumentBusy;
}

bool InstrEndCutExchange(int32_t limitMs) {
  LinkState& s = linkState();
  const bool cut = s.exchangeBusy;
  // A command of the cut exchange that has gone out without its
  // acknowledge has what is left of its class for it (at most the limit);
  // a reply under way has ended once the line stays quiet. So has an answer
  // a time-out gave up on, which keeps what it has left.
  const bool ackOwed = cut && InstrAwaitingAcknowledge();
  const int32_t cutMs = ackOwed ? CommTimerLeftMs() : cut ? kAnswerQuietMs : 0;
  const int32_t beginMs = std::min(limitMs, std::max(cutMs, CommLateAnswerLeftMs()));
  // Its outcome no longer counts: the link closes under it.
  if (cut) CommEndExchange();
  CommForgetLateAnswer();
  s.linkError = kLinkOk;
  s.timeoutPending = false;
  const ExchangeBracket exchange;
  if (!exchange.begun()) return false;
  if (cut && !InstrFinishCutText(limitMs, kMostDropMs)) return false;
  if (!CommDropAnswer(beginMs) && ackOwed) return false;
  if (!s.blocksOnRequest) return true;
  InstrStopScreenBlocks(limitMs);
  return InstrAnswered(CommCheckError());
}

void InstrFailCutExchange() {
  linkState().linkError = kLinkNotConnected;
  LinkWakeWaits();
}

}  // namespace zk
