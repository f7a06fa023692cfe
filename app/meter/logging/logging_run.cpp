#include "meter/logging/logging_run.h"

#include <QCoreApplication>
#include <algorithm>

#include "link/comm/interval.h"
#include "link/exchange/exchange.h"
#include "meter/commands/choose_readings.h"
#include "meter/data/logging_state.h"
#include "meter/fetch/reading_values.h"
#include "meter/hooks/meter_hooks.h"
#include "meter/log/reading_log_writer.h"
#include "meter/logging/log_update.h"
#include "meter/restore/log_restore.h"
#include "meter/restore/log_windows.h"
#include "meter/trend/trend_trace.h"
#include "meter/trend/trend_windows.h"
#include "services/core/binding/libraries.h"
#include "services/core/clock/clock.h"
#include "services/core/libcheck/library_check.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/status/run_procedure.h"
#include "waveform/waveform_access.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_arrange.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr int32_t kInitializingStatus = 10150;
constexpr int32_t kOldLogQuestion = 13960;
constexpr int32_t kLogNotWritten = 13970;
constexpr int32_t kTrialPauseMs = 300;
constexpr int32_t kHalfSecondMs = 500;

// One window per reading, or all in one; the result of the last call.
template <typename Step>
int16_t eachWindow(const SlotList& list, bool multiple, int16_t& window, Step step) {
  if (multiple) {
    const int16_t r = step(list, window);
    if (r > 0) window = r;
    return r;
  }
  int16_t r = 0;
  for (int16_t slot : list) {
    r = step(SlotList{slot}, window);
    if (r < 1) break;
    window = r;
  }
  return r;
}

void startRun() {
  LoggingState& logging = loggingState();
  const QDateTime now = ClockNow();
  logging.startTime = ClockDayNumber(now);
  // The run counts from the whole second nearest its start, as the repeated
  // transfer that paces it does. That starts each update up to half a second
  // before its whole interval; counted from a moment after that second, a
  // value taken then would round to the interval before its own.
  const int32_t ms = now.time().msec();
  logging.startSteadyMs = ClockSteadyMs() - (ms < kHalfSecondMs ? ms : ms - 2 * kHalfSecondMs);
}

// The log is the run's only copy once the program stops: the user hears once
// that it cannot be written, and logging goes on meanwhile. A run logged
// unattended has nobody to answer, so the warning is not waited for: it
// stands while the queries go on at their pace into the windows.
void tellWriteFailure() {
  LoggingState& logging = loggingState();
  if (readingLogState().pending == 0 || logging.writeFailureTold) return;
  logging.writeFailureTold = true;
  const MsgUnattendedScope notWaitedFor(true);
  MsgShowById(kLogNotWritten);
}

}  // namespace

void MetStartLogging() {
  StatSetBusy();
  RunProcedure("MetStartLogging", [] { MetRunLogging(); });
  StatSetReady();
}

void MetRunLogging() {
  if (!libcheck::LangCheckLibrary(binding::zksignalFile.fileName)) return;
  const std::vector<QString> left = MetLogsNotOffered();
  if (!left.empty()) {
    if (MsgAskById(kOldLogQuestion) == kMsgYes) {
      for (const QString& log : left) ZkrRestoreLog(log);
      return;
    }
    for (const QString& log : left) MetLogOffered(log, true);
  }
  MeterHooks& hooks = meterHooks();
  hooks.selectLoggingTransfer();
  const settings::TransferKeys& transfer = hooks.transferSettings();
  bool multiple = transfer.multiple == 1;
  const bool overwrite = transfer.newMode == 1;
  SlotList list;
  if (MetChooseReadings(multiple, list) == 0) return;
  if (multiple && list.size() > kWvTracesPerWindow) {
    std::reverse(list.begin(), list.end());
    multiple = false;
  }
  loggingState().writeFailureTold = false;
  MetLoggingLoop(list, multiple, overwrite);
  ZkrCloseLog();
  MetFinishLogging();
  hooks.stopTransfer();
}

void MetLoggingLoop(const SlotList& list, bool multiple, bool overwrite) {
  LoggingState& logging = loggingState();
  MeterHooks& hooks = meterHooks();
  logging.startPhase = true;
  meterState().loggingStarting = true;
  StatShowMessageById(kInitializingStatus);
  const int16_t before = WindowCountOfKind(0);
  int16_t window = WindowActiveGet();
  const bool opened = MetOpenLogWindows(list, multiple, overwrite, window);
  auto leave = [&] {
    logging.startPhase = false;
    meterState().loggingStarting = false;
  };
  if (!opened) return leave();
  if (WindowCountOfKind(0) != before) {
    WindowAutoTileApply();
    QCoreApplication::processEvents();
  }

  MetClearLogTraces(list);
  // The trial's records describe traces that are cleared again before the
  // log is created with its header, so they are written nowhere. The
  // earlier run's log on the disk, which the user may still want back,
  // gives way only to that new log (a full disk or a kill before it leaves
  // the earlier log whole).
  ZkrLogNowhere();
  IntervalWaitSecondTick();
  startRun();
  MetUpdateValues(list);
  if (!MetLogUpdate(list, multiple, window)) return leave();
  IntervalWait(kTrialPauseMs);
  MetAdaptInterval(list);
  MetClearLogTraces(list);
  StatClearMessage();

  hooks.startTransfer(static_cast<int16_t>(list.size()));
  startRun();
  for (int16_t slot : list) {
    if (WvRecord* rec = WavTraceShownRecord(MetReading(slot).logTrace)) rec->date = logging.startTime;
  }
  // A log whose readings still stand unsaved is their only copy: this run
  // writes beside it.
  const QString log = MetLogForNewRun();
  ZkrCreateLog(log, list, multiple);
  const bool logged = readingLogState().descriptor >= 0;
  if (logged) MetLogWindowsOfReadings(log, list);
  leave();
  do {
    MetUpdateValues(list);
    if (!MetLogUpdate(list, multiple, window)) break;
    if (readingLogState().pending == 0) ZkrCommitLog();
    // From the first reading the log could not take, the windows hold more
    // than the log.
    if (logged && readingLogState().pending != 0) MetKnownLog(log).cut = true;
    tellWriteFailure();
    // An answer the instrument still owes belongs to the outage. Waited out
    // before the wait for the next update rather than after it, it cannot
    // hold the next query past the time that query is placed at.
    InstrAwaitLateAnswer();
  } while (hooks.waitNext());
}

bool MetOpenLogWindows(const SlotList& list, bool multiple, bool overwrite, int16_t& window) {
  MetUpdateValues(list);
  MsgAskOnceReset();
  const int16_t r = eachWindow(list, multiple, window, [overwrite](const SlotList& part, int16_t candidate) {
    return MetCreateLogWindow(part, overwrite, candidate);
  });
  QCoreApplication::processEvents();
  return MetWindowResult(r, list, window);
}

bool MetLogUpdate(const SlotList& list, bool multiple, int16_t& window) {
  const int16_t r = eachWindow(list, multiple, window, MetAppendToWindow);
  QCoreApplication::processEvents();
  return MetWindowResult(r, list, window);
}

bool MetWindowResult(int16_t result, const SlotList& list, int16_t window) {
  if (result == -2) {
    for (int16_t slot : list) {
      const int16_t w = MetReading(slot).logWindow;
      if (MetIsLogWindowNumber(w) && WindowSlotUsed(w)) WindowClose(w);
    }
    return false;
  }
  if (result == -1) {
    // The window that failed is the last one the listed readings were given.
    int16_t failed = window;
    for (int16_t slot : list) {
      if (MetIsLogWindowNumber(MetReading(slot).logWindow)) failed = MetReading(slot).logWindow;
    }
    if (WindowSlotUsed(failed)) WindowCloseOnFailure(failed);
    return false;
  }
  return result > 0;
}

void MetFinishLogging() {
  LoggingState& logging = loggingState();
  for (int16_t w = 1; w <= kLogWindowNumbers; ++w) {
    if (!logging.quiet[static_cast<size_t>(w)]) continue;
    logging.quiet[static_cast<size_t>(w)] = false;
    if (!WavWindowShowsReadings(w)) continue;
    WavWindow(w)->readingsWindow = kWvFalse;
    WindowEnableClose(w, true);
    MetRescaleWindowTraces(w);
    WindowRedraw(w, true);
    WavWindowUpdateSpectra(w);
  }
}

}  // namespace zk
