#include "transfer/state/transfer_state.h"

#include <algorithm>
#include <cmath>

#include "link/comm/interval.h"
#include "link/comm/link_hooks.h"
#include "link/comm/link_state.h"
#include "link/wait/line_wait.h"
#include "services/core/clock/clock.h"
#include "services/core/events/program_events.h"
#include "services/ui/host/open_dialogs.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"
#include "transfer/state/transfer_hooks.h"
#include "transfer/state/transfer_text_ids.h"

namespace zk {
namespace {

constexpr int32_t kMsPerSecond = 1000;
constexpr int32_t kSecondsPerDay = 86400;
// The longest the wait for the next update lets the event loop run before
// it looks at the clock, Stop and the link again.
constexpr int32_t kWaitPassMs = 200;
// A wait that starts with less left than this shows no countdown.
constexpr int32_t kCountdownFrom = 2;

int32_t msSinceMidnight() { return ClockNow().time().msecsSinceStartOfDay(); }

int32_t secondsSinceMidnight() {
  return static_cast<int32_t>(std::lround(msSinceMidnight() / static_cast<double>(kMsPerSecond)));
}

// Whole seconds since `startTime`, across midnight; halves round up on both
// sides of midnight alike.
int32_t elapsedSeconds(int32_t startTime) {
  int32_t elapsed = static_cast<int32_t>(
      std::floor(msSinceMidnight() / static_cast<double>(kMsPerSecond) - startTime + 0.5));
  while (elapsed < 0) elapsed += kSecondsPerDay;
  return elapsed;
}

// The start time is a whole second, so the rounded elapsed time moves on at
// every half second of the clock: a pass ends there at the latest, and the
// wait ends as soon as the interval is reached.
int32_t nextPassMs() {
  const int32_t half = kMsPerSecond / 2;
  int32_t toChange = (half - msSinceMidnight() % kMsPerSecond + kMsPerSecond) % kMsPerSecond;
  if (toChange == 0) toChange = kMsPerSecond;
  return std::min(kWaitPassMs, toChange);
}

bool kindInTable(int16_t kind) { return kind >= 0 && kind < kTransferKinds; }

// Seconds left before the next update may start. Logged readings are placed
// at whole intervals from the start of the run, so after a meter update that
// took longer than the interval the next one waits for the next of those
// times: one started at once would be placed up to an interval after it was
// taken, and every one after it as well. The other kinds follow at once.
int32_t remainingSeconds(const TransferState& t) {
  const int32_t interval = t.current.acqInterval;
  const int32_t elapsed = elapsedSeconds(t.startTime);
  if (elapsed < interval || interval <= 0 || t.currentKind != kTransferMeter)
    return std::max(0, interval - elapsed);
  return (interval - elapsed % interval) % interval;
}

}  // namespace

TransferState& transferState() {
  static TransferState state;
  return state;
}

void MultransSelectKind(int16_t kind, bool fromDialog) {
  TransferState& t = transferState();
  t.currentKind = kind;
  t.current = fromDialog && kindInTable(kind) ? transferSettingsTable()[static_cast<size_t>(kind)]
                                              : TransferSingleShot();
}

void MultransStart(int16_t kind, int16_t itemsPerUpdate) {
  DialogStackReset();
  // The question whether to overwrite the oldest window is asked once per
  // transfer.
  MsgAskOnceReset();
  TransferState& t = transferState();
  t.running = true;
  t.currentKind = kind;
  t.updateCount = 0;
  t.itemsPerUpdate = itemsPerUpdate;
  MultransUpdateMenu();
  MultransShowCount();
  if (kind == kTransferMeter) IntervalWaitSecondTick();
  t.startTime = secondsSinceMidnight();
}

bool MultransIsRunning() {
  TransferState& t = transferState();
  if (!linkState().connected || transferHooks().menuStopState() == kTransferStopRequested) t.running = false;
  return t.running;
}

bool MultransWaitNext() {
  TransferState& t = transferState();
  ++t.updateCount;
  MultransShowCount();
  ProgressStop();
  bool countdown = false;
  for (;;) {
    // A server-mode transfer never repeats; a program on its way out waits
    // for nothing.
    t.running = MultransIsRunning() && transferHooks().interactive() && !LinkWaitsEnded();
    if (!t.running) break;
    if (t.current.acqMode == kAcqSingle && t.updateCount >= t.current.acqTimes) {
      t.running = false;
      break;
    }
    const int32_t remaining = remainingSeconds(t);
    if (remaining >= kCountdownFrom) countdown = true;
    if (countdown) StatShowInterval(QString::number(remaining));
    if (remaining == 0) break;
    linkHooks().intervalSlice(nextPassMs());
  }
  MultransUpdateMenu();
  t.startTime = secondsSinceMidnight();
  return t.running;
}

void MultransStop() {
  transferState().running = false;
  MultransUpdateMenu();
  StatClearInterval();
}

bool MultransIsRecordMode() { return transferState().current.newMode == kNewModeRecord; }

bool MultransConfirmMany(int16_t kind, int32_t selected) {
  if (kind != kTransferWaveform && kind != kTransferMeter) return true;
  if (transferState().current.multiple != kMultipleYes || selected <= kItemsPerWindow) return true;
  const TextId question =
      kind == kTransferMeter ? transfer_text::kManyReadings : transfer_text::kManyWaveforms;
  return MsgAskById1(question, QString::number(kItemsPerWindow)) == kMsgYes;
}

void MultransResetCount() {
  TransferState& t = transferState();
  // Closing the last window while a transfer runs must neither start its
  // file numbers again (the files already recorded would be overwritten)
  // nor lengthen a counted transfer.
  if (!t.running) t.updateCount = 0;
  MultransShowCount();
}

void MultransShowCount() {
  const TransferState& t = transferState();
  if (t.updateCount > 0 && (t.current.acqMode == kAcqContinuous || t.current.acqTimes != 1))
    StatShowCounter(QString::number(t.updateCount));
  else
    StatClearCounter();
}

void MultransUpdateMenu() {
  const TransferState& t = transferState();
  const bool running = MultransIsRunning();
  const bool lastSingleItem =
      t.current.acqMode == kAcqSingle && t.current.acqTimes - t.updateCount <= 1 && t.itemsPerUpdate <= 1;
  emit programEvents().stopOffered(running && !DialogIsOpen() && !lastSingleItem);
}

void MultransForgetKind() { transferState().lastDataKind = kTransferKindNone; }

}  // namespace zk
