#include "link/comm/late_answer.h"

#include <chrono>

#include "link/comm/comm_layer.h"
#include "link/comm/line_watch.h"
#include "link/wait/line_wait.h"
#include "services/core/binding/zkbase_exports.h"

namespace zk {
namespace {

// An answer in parts (an acknowledge, then the reply) has ended only once
// the line stays quiet this long; a line that keeps sending is not drained
// for ever.
constexpr int32_t kQuietMs = 200;
constexpr int kMostQuietRounds = 50;

// Until this moment of the steady clock, in milliseconds; 0 when nothing
// is owed.
int64_t g_owedUntilMs = 0;

int64_t steadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void CommOweLateAnswer(int32_t ms) { g_owedUntilMs = steadyMs() + ms; }

void CommForgetLateAnswer() { g_owedUntilMs = 0; }

bool CommDropLateAnswer() {
  const int64_t left = g_owedUntilMs - steadyMs();
  g_owedUntilMs = 0;
  if (left <= 0 || !CommPortOpen()) return false;
  WaitWatch watch;
  watch.descriptor = libzkbase::ComDescriptor(&linkState().port);
  watch.onIdleWake = CommPollLineErrors;
  const auto bytesCome = [] { return CommInCount() > 0 || CommErrorComing(); };
  if (!LinkWaitUntil(bytesCome, watch, static_cast<int32_t>(left)) || CommInCount() == 0) return false;
  for (int round = 0; round < kMostQuietRounds && CommInCount() > 0; ++round) {
    CommDrainInput();
    LinkWaitUntil(bytesCome, watch, kQuietMs);
  }
  return true;
}

}  // namespace zk
