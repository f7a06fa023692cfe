#include "link/comm/comm_layer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "link/comm/interval.h"
#include "link/comm/late_answer.h"
#include "link/comm/line_watch.h"
#include "link/wait/line_wait.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/events/event_nesting.h"
#include "services/ui/progress/progress.h"

namespace zk {
namespace {

constexpr int16_t kInBufferSize = 12288;
constexpr int16_t kOutBufferSize = 512;
constexpr int32_t kCancelMs = 15;
constexpr int32_t kBaudSettleMs = 800;
constexpr int32_t kSlowDrainStepMs = 200;
// A line that keeps sending is not drained for ever: this many rounds of
// the slow drain (ten seconds), this many buffers of the quick one.
constexpr int kSlowDrainRounds = 50;
constexpr int kQuickDrainRounds = 1000;
constexpr int32_t kLongestRecheckMs = 20;
constexpr int kBitsPerByte = 10;

bool g_timerArmed = false;
bool g_cancelArmed = false;

// The running exchange's own code runs at the event nesting depth at which it
// began; a timer, a click or an automation command that runs inside one of
// its waits (or its progress drawing) is deeper. What such nested code records (a refusal, a source the model
// has not) is kept here, apart from the running exchange's error, and its
// checks take none of the exchange's pending flags: either would make the
// exchange end with an outcome that is not its own.
int g_exchangeDepth = 0;
struct OutsideError {
  bool recorded = false;
  int depth = 0;
  LinkError code = kLinkOk;
};
OutsideError g_outside;

bool nestedInExchange() { return linkState().exchangeBusy && EventNestingDepth() > g_exchangeDepth; }

void recordOutside(LinkError code) { g_outside = OutsideError{true, EventNestingDepth(), code}; }

QTimer& tmCom() {
  static QPointer<QTimer> timer;
  if (timer.isNull()) {
    timer = new QTimer(QCoreApplication::instance());
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, [] { CommTimerFired(); });
  }
  return *timer;
}

int portDescriptor() { return CommPortOpen() ? libzkbase::ComDescriptor(&linkState().port) : -1; }

// Watches the port for room; bytes leaving the driver's queue give no
// event, so it also looks again after their line time.
WaitWatch outputWatch(int16_t queued) {
  WaitWatch watch;
  watch.descriptor = portDescriptor();
  watch.forRoom = true;
  watch.recheckMs = std::clamp(CommLineTimeMs(queued), 1, kLongestRecheckMs);
  watch.onIdleWake = CommPollLineErrors;
  return watch;
}

}  // namespace

void CommInitTables() {
  LinkState& s = linkState();
  s.baudTable = kBaudTable;
  if (s.configuredPort < kLowestComPort || s.configuredPort > kHighestComPort)
    s.configuredPort = kLowestComPort;
}

void CommInitPort(int16_t port, int32_t baud) {
  LinkState& s = linkState();
  s.port.PortNumber = port;
  s.port.Baud = baud;
  s.port.InSize = kInBufferSize;
  s.port.OutSize = kOutBufferSize;
  s.port.XonXoff = 0;
  s.port.InWanted = 1;
  s.port.Event = COMM_EVENT_NONE;
  s.timeoutPending = false;
  s.lineErrorPending = false;
  CommForgetLateAnswer();
}

bool CommPortOpen() { return linkState().port.Opened != 0; }

bool CommBeginExchange() {
  LinkState& s = linkState();
  if (s.exchangeBusy) {
    recordOutside(kLinkExchangeRunning);
    return false;
  }
  s.linkError = kLinkOk;
  if (!s.connected) {
    s.linkError = kLinkNotConnected;
    return false;
  }
  s.exchangeBusy = true;
  g_exchangeDepth = EventNestingDepth();
  g_outside = {};
  return true;
}

void CommEndExchange() {
  CommTimerStop();
  linkState().exchangeBusy = false;
  linkState().replyTimeout = 0;
  g_outside = {};
}

void CommRecordError(LinkError code) {
  if (nestedInExchange())
    recordOutside(code);
  else
    linkState().linkError = code;
}

void CommSetError(LinkError code) {
  if (nestedInExchange()) {
    if (CommCheckError() == kLinkOk) recordOutside(code);
    return;
  }
  LinkState& s = linkState();
  if (s.linkError == kLinkOk) s.linkError = code;
}

LinkError CommCheckError() {
  LinkState& s = linkState();
  if (g_outside.recorded) {
    const int depth = EventNestingDepth();
    if (s.exchangeBusy && depth >= g_outside.depth) {
      // Refused inside the bracket at the exchange's own level (not from a
      // wait): there is no telling the two apart, so the refused caller
      // takes it once and the exchange keeps its own error.
      if (depth <= g_exchangeDepth) g_outside.recorded = false;
      return g_outside.code;
    }
    // The code that recorded it has returned.
    g_outside.recorded = false;
  }
  if (nestedInExchange()) return kLinkOk;
  // The program is ending and nothing can be waited for, or the ending gave
  // the instrument up: what runs times out.
  if (LinkWaitsEnded() || s.givenUp) s.timeoutPending = true;
  if (s.lineErrorPending) {
    CommSetError(kLinkLineError);
    s.lineErrorPending = false;
  }
  if (s.timeoutPending) {
    CommSetError(kLinkTimeout);
    s.timeoutPending = false;
  }
  return s.linkError;
}

void CommTimerArm(int32_t ms) {
  // While the program ends, the instrument has the short class to answer.
  if (linkState().endingAsked) ms = std::min(ms, linkState().shortTimeout);
  QTimer& timer = tmCom();
  timer.stop();
  timer.start(std::max(ms, 0));
  g_timerArmed = true;
  g_cancelArmed = false;
  linkState().timeoutPending = false;
}

void CommTimerStop() {
  tmCom().stop();
  g_timerArmed = false;
  g_cancelArmed = false;
}

void CommTimerFired() {
  if (!g_timerArmed) return;
  const bool cancelled = g_cancelArmed;
  CommTimerStop();
  linkState().timeoutPending = true;
  // Silent for the short class while the program ends: it is given up. A
  // wait that Cancel ended says nothing of the instrument.
  if (linkState().endingAsked && !cancelled) linkState().givenUp = true;
  // The instrument may answer yet, as late again as the time it was given.
  CommOweLateAnswer(tmCom().interval());
  LinkWakeWaits();
}

bool CommTimerRunning() { return g_timerArmed; }

int32_t CommTimerLeftMs() { return g_timerArmed ? std::max(tmCom().remainingTime(), 0) : 0; }

void CommTimerRearm(int32_t ms) {
  if (!g_cancelArmed) CommTimerArm(ms);
}

void CommCancel() {
  linkState().cancel = true;
  CommTimerArm(kCancelMs);
  g_cancelArmed = true;
}

int32_t CommLineTimeMs(int32_t bytes) {
  const int32_t baud = linkState().port.Baud > 0 ? linkState().port.Baud : kBaudTable[1];
  return static_cast<int32_t>((int64_t{bytes} * kBitsPerByte * 1000 + baud - 1) / baud);
}

bool CommErrorComing() {
  const LinkState& s = linkState();
  return s.linkError != kLinkOk || s.timeoutPending || s.lineErrorPending || s.givenUp || LinkWaitsEnded();
}

bool CommWaitOutputLeft() {
  const int16_t queued = CommOutCount();
  if (queued == 0) return true;
  const int32_t limit = CommLineTimeMs(queued) + linkState().mediumTimeout;
  return LinkWaitUntil([] { return CommOutCount() == 0 || CommErrorComing(); }, outputWatch(queued), limit) &&
         CommOutCount() == 0;
}

void CommWaitOutputMoves(int16_t queued) {
  LinkWaitUntil([queued] { return CommOutCount() != queued || CommErrorComing(); }, outputWatch(queued), -1);
}

void CommSendText(const ByteArray& text) {
  if (!CommPortOpen()) return;
  CommPort& port = linkState().port;
  // Only output that cannot leave (held by XOFF after a failed upload) is
  // purged. Output that is leaving is not: some drivers (pseudo-terminals,
  // some USB adapters) count none of it as queued, and a purge would drop
  // the previous slice before it reached the instrument.
  if (!CommWaitOutputLeft()) libzkbase::GenComOutFlush(&port);
  const std::size_t limit = static_cast<std::size_t>(std::max<int16_t>(port.OutSize, 0));
  // Larger than the buffer: the port refuses it whole and says so (1010).
  libzkbase::GenComOutput(&port, text.data(), static_cast<int16_t>(std::min(text.size(), limit + 1)));
}

int16_t CommOutCount() { return CommPortOpen() ? libzkbase::GenComOutBufferCount(&linkState().port) : 0; }

int16_t CommInCount() { return CommPortOpen() ? libzkbase::GenComInBufferCount(&linkState().port) : 0; }

ByteArray CommReadBytes(int32_t n) {
  if (!CommPortOpen() || n <= 0) return {};
  const int32_t want = std::min<int32_t>(n, CommInCount());
  if (want <= 0) return {};
  ByteArray out(static_cast<std::size_t>(want));
  linkState().port.InWanted = static_cast<int16_t>(want);
  libzkbase::GenComInput(&linkState().port, out.data());
  return out;
}

ByteArray CommReadCount(int32_t n, bool countProgress) {
  if (n <= 0 || CommCheckError() != kLinkOk) return {};
  if (n > kLinkMaxRead) {
    CommSetError(kLinkFormat);
    return {};
  }
  LinkState& s = linkState();
  // Never wait without a deadline: after an acknowledge the exchange's
  // timer is stopped, and a silent instrument would hang the program.
  if (!CommTimerRunning()) CommTimerArm(s.replyTimeout > 0 ? s.replyTimeout : s.mediumTimeout);
  ByteArray got;
  got.reserve(static_cast<std::size_t>(std::min(n, int32_t{1} << 16)));
  while (CommCheckError() == kLinkOk) {
    const int16_t waiting = CommInCount();
    if (waiting == 0) {
      WaitWatch watch;
      watch.descriptor = portDescriptor();
      watch.onIdleWake = CommPollLineErrors;
      LinkWaitUntil([] { return CommInCount() > 0 || CommErrorComing(); }, watch, -1);
      continue;
    }
    const int32_t missing = n - static_cast<int32_t>(got.size());
    const ByteArray chunk = CommReadBytes(std::min<int32_t>(waiting, missing));
    got.insert(got.end(), chunk.begin(), chunk.end());
    if (countProgress) ProgressStep(static_cast<int32_t>(chunk.size()));
    if (static_cast<int32_t>(got.size()) == n) return got;
    CommTimerRearm(s.mediumTimeout);
  }
  return {};
}

void CommInFlushAll() {
  for (int round = 0; round < kQuickDrainRounds && CommInCount() > 0; ++round) {
    libzkbase::GenComInFlush(&linkState().port);
  }
}

bool CommDrainInput() {
  bool any = false;
  for (int round = 0; round < kQuickDrainRounds; ++round) {
    const int16_t waiting = CommInCount();
    if (waiting == 0) break;
    CommReadBytes(waiting);
    any = true;
  }
  return any;
}

bool CommDrainInputSlow() {
  // What a time-out left owing is drained here: the exchange that follows
  // need not wait for it again.
  CommForgetLateAnswer();
  IntervalWait(kSlowDrainStepMs);
  bool any = false;
  for (int round = 0; round < kSlowDrainRounds && CommInCount() > 0; ++round) {
    IntervalWait(kSlowDrainStepMs);
    CommDrainInput();
    any = true;
  }
  return any;
}

void CommSetBaud(int32_t baud) {
  if (!CommPortOpen()) return;
  // The switch purges the port; the command before it must be out first.
  CommWaitOutputLeft();
  LinkState& s = linkState();
  s.port.Baud = baud;
  libzkbase::GenComSettingsSet(&s.port);
  IntervalWait(kBaudSettleMs);
  s.configuredBaud = baud;
}

void CommSetXonXoff(int16_t flag) {
  if (!CommPortOpen()) return;
  CommWaitOutputLeft();
  linkState().port.XonXoff = flag;
  libzkbase::GenComSettingsSet(&linkState().port);
}

QString CommPortName() { return QStringLiteral("COM") + QString::number(linkState().configuredPort); }

}  // namespace zk
