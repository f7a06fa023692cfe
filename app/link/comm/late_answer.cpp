#include "link/comm/late_answer.h"

#include <algorithm>
#include <chrono>

#include "link/comm/comm_layer.h"
#include "link/comm/line_watch.h"
#include "link/wait/line_wait.h"
#include "services/core/binding/zkbase_exports.h"

namespace zk {
namespace {

// Until this moment of the steady clock, in milliseconds; 0 when nothing
// is owed.
int64_t g_owedUntilMs = 0;

int64_t steadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void CommOweLateAnswer(int32_t ms) {
  // An answer that has not begun within its class and the short one after
  // it is not coming: the next command waits no longer for it.
  g_owedUntilMs = steadyMs() + std::min(ms, linkState().shortTimeout);
}

void CommForgetLateAnswer() { g_owedUntilMs = 0; }

int32_t CommLateAnswerLeftMs() {
  return g_owedUntilMs == 0 ? 0 : static_cast<int32_t>(std::max<int64_t>(g_owedUntilMs - steadyMs(), 0));
}

bool CommDropLateAnswer() {
  const int32_t left = CommLateAnswerLeftMs();
  g_owedUntilMs = 0;
  if (left <= 0) return false;
  return CommDropAnswer(left);
}

bool CommDropAnswer(int32_t beginMs) {
  if (!CommPortOpen()) return false;
  WaitWatch watch;
  watch.descriptor = libzkbase::ComDescriptor(&linkState().port);
  watch.onIdleWake = CommPollLineErrors;
  const auto bytesCome = [] { return CommInCount() > 0 || CommErrorComing(); };
  if (!LinkWaitUntil(bytesCome, watch, std::max(beginMs, 0)) || CommInCount() == 0) return false;
  // The bound is time, not rounds: a reply that streams in gives a round
  // to every few bytes.
  const int64_t until = steadyMs() + kMostDropMs;
  while (CommInCount() > 0 && steadyMs() < until) {
    CommDrainInput();
    LinkWaitUntil(bytesCome, watch, kAnswerQuietMs);
  }
  return true;
}

}  // namespace zk
