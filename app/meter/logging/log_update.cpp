#include "meter/logging/log_update.h"

#include <cmath>
#include <exception>

#include "link/comm/interval.h"
#include "link/helpers/link_helpers.h"
#include "meter/data/logging_state.h"
#include "meter/hooks/meter_hooks.h"
#include "meter/log/reading_log_writer.h"
#include "meter/panel/readings_panel.h"
#include "meter/trend/trend_levels.h"
#include "meter/trend/trend_trace.h"
#include "meter/trend/trend_windows.h"
#include "services/core/clock/clock.h"
#include "services/core/events/program_events.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"
#include "waveform/data/level_generation.h"
#include "waveform/waveform_access.h"
#include "windows/kinds/kind_dispatch.h"

namespace zk {
namespace {

constexpr int32_t kNoMemoryText = 12500;

// Whole seconds since the run's first update, by the steady clock: a step of
// the wall clock neither invents nor hides missed intervals.
int64_t secondsSinceStart(int64_t steadyMs) {
  return std::llround(static_cast<double>(steadyMs - loggingState().startSteadyMs) / 1000.0);
}

WvRecord* traceRecord(int16_t t) { return WavTraceShownRecord(t); }

struct Scales {
  double xLeft = 0;
  double xPerDiv = 0;
  double yCentre = 0;
  double yPerDiv = 0;
  int16_t digits = 0;
  bool operator==(const Scales&) const = default;
};

Scales scalesOf(const WvTrace& tr, const WvRecord& rec) {
  return {tr.xLeft, tr.xPerDiv, tr.yCentre, tr.yPerDiv, rec.yLeadExp};
}

bool overloaded(const WvRecord& rec) {
  return rec.maxLevel == WV_LEVEL_OVERLOAD || rec.minLevel == WV_LEVEL_UNDERLOAD;
}

// Appends the reading's levels for this update; false (with the append's
// result) when memory ran out.
bool appendReading(WvRecord& rec, ReadingRecord& reading, int32_t missed, bool& full, int16_t& failure) {
  const settings::TransferKeys& transfer = meterHooks().transferSettings();
  const bool single = transfer.acqMode == 0;
  const int32_t cap = loggingState().maxLevels;
  int32_t gaps = 0;
  int32_t level = WV_LEVEL_NOT_MEASURED;
  bool value = false;
  while (rec.curves[0].count < cap) {
    const bool gap = missed > 0;
    level = MetValueToLevel(rec, reading, missed);
    if ((level == WV_LEVEL_OVERLOAD || level == WV_LEVEL_UNDERLOAD) && !overloaded(rec)) full = true;
    const int16_t appended = MetTraceAppendLevel(rec, level);
    if (appended <= 0) {
      failure = appended;
      return false;
    }
    MetNoteWrittenValue(rec, reading, level, gap);
    ++reading.loggedCount;
    if (!gap) {
      value = true;
      break;
    }
    ++gaps;
    // A single run that is full with gaps ends on its last gap level.
    if (single && rec.curves[0].count >= transfer.acqTimes) break;
    --missed;
  }
  // The log holds exactly the levels the trace took, so a restore rebuilds
  // the same trace; the last record is a level record so that the next
  // reading's levels go to the next reading.
  if (value) {
    if (gaps > 0) ZkrPutRepeat(gaps);
    // The value as read goes before its level, so a restore shows it with
    // its own digits whatever the trace's step.
    if (WvLevelIsOrdinary(level) && reading.value) ZkrPutValue(*reading.value);
    ZkrPutLevel(level);
  } else if (gaps > 0) {
    if (gaps > 1) ZkrPutRepeat(gaps - 1);
    ZkrPutLevel(WV_LEVEL_NOT_MEASURED);
  }
  return true;
}

}  // namespace

int32_t MetMissedIntervals(int16_t slot) {
  const ReadingRecord& r = MetReading(slot);
  if (r.loggedCount == 0) return 0;
  // The value goes to the interval nearest its query, measured to the
  // millisecond: rounded to whole seconds first, a query 1.4 s after its
  // interval was due (a machine too slow to keep the pace) would go back
  // to it rather than on to the next one 0.6 s away.
  const int64_t ms = meterState().latestValuesSteadyMs - loggingState().startSteadyMs;
  const int64_t a = std::max<int64_t>(meterHooks().transferSettings().acqInterval, 1) * 1000;
  // More than half an interval past one belongs to the next; exactly half
  // stays with the earlier, as the whole seconds counted it before.
  const int64_t nearest = ms < 0 ? 0 : ms / a + (2 * (ms % a) > a ? 1 : 0);
  const int64_t missed = nearest - r.loggedCount;
  if (missed < 0) return 0;
  return static_cast<int32_t>(std::min<int64_t>(missed, loggingState().maxLevels));
}

int16_t MetAppendToWindow(const SlotList& list, int16_t window) {
  if (list.empty()) return 0;
  const int16_t w = MetReading(list.front()).logWindow;
  if (!MetIsLogWindowNumber(w) || !WavIsWaveformWindow(w)) return 0;
  bool full = false;
  bool scalesMoved = false;
  int32_t lastCountBefore = 0;
  int32_t updates = 0;
  size_t i = 0;
  int16_t result = w;
  bool stopped = false;
  WavForEachTrace(w, [&](int16_t t, WvTrace& tr) {
    if (stopped || i >= list.size()) return;
    WvRecord* rec = traceRecord(t);
    if (rec == nullptr) return;
    ReadingRecord& reading = MetReading(list[i]);
    const Scales before = scalesOf(tr, *rec);
    lastCountBefore = rec->curves[0].count;
    if (rec->curves[0].count >= loggingState().maxLevels) {
      result = MetCreateLogWindow(list, false, window);
      stopped = true;
      return;
    }
    int16_t failure = 0;
    if (!appendReading(*rec, reading, MetMissedIntervals(list[i]), full, failure)) {
      result = failure;
      stopped = true;
      return;
    }
    updates = rec->curves[0].count - 1;
    emit programEvents().loggingUpdatesCounted(updates);
    MetAdjustYScale(w, t, *rec, reading.logIndex);
    scalesMoved = scalesMoved || !(scalesOf(tr, *rec) == before);
    ++i;
  });
  if (stopped) return result;
  const WvTrace* first = WavTrace(WavWindow(w)->firstTrace);
  const double leftBefore = first != nullptr ? first->xLeft : 0;
  MetScrollToNewest(w, lastCountBefore - 1);
  if (first != nullptr && first->xLeft != leftBefore) scalesMoved = true;
  LoggingState& logging = loggingState();
  const int16_t digits = MetMaxFractionDigits(list);
  if (digits != logging.maxFractionDigits) {
    logging.maxFractionDigits = digits;
    full = true;
  }
  if (updates <= 1) full = true;
  return MetRedrawLogWindow(w, full || scalesMoved) ? w : int16_t{0};
}

void MetClearLogTraces(const SlotList& list) {
  for (int16_t slot : list) {
    ReadingRecord& r = MetReading(slot);
    r.loggedCount = 0;
    WvRecord* rec = traceRecord(r.logTrace);
    if (rec == nullptr) continue;
    rec->points = 0;
    rec->curves[0].count = 0;
    rec->curves[0].allValid = kWvTrue;
    WavLevelsRewritten(*rec);
    rec->maxValidLevel = rec->minValidLevel = rec->maxLevel = rec->minLevel = WV_LEVEL_NOT_MEASURED;
  }
}

void MetAdaptInterval(const SlotList& list) {
  IntervalWaitSecondTick();
  const int64_t t = std::max<int64_t>(secondsSinceStart(ClockSteadyMs()), 1);
  settings::TransferKeys& transfer = meterHooks().transferSettings();
  if (transfer.acqInterval >= t) return;
  transfer.acqInterval = static_cast<int16_t>(std::min<int64_t>(t, INT16_MAX));
  for (int16_t slot : list) {
    const ReadingRecord& r = MetReading(slot);
    WvRecord* rec = traceRecord(r.logTrace);
    if (!MetIsLogWindowNumber(r.logWindow) || rec == nullptr) continue;
    WavRegSetXResolution(InstrFormatExp(transfer.acqInterval), *rec);
    rec->xPerDiv = MetXPerDiv(rec->xPerPoint);
    MetTraceToWaveHeader(r.logTrace, *rec);
  }
  for (int16_t w = 1; w <= kLogWindowNumbers; ++w) {
    if (WavWindowShowsReadings(w) && MetWindowLogsReading(w) > 0) MetRedrawLogWindow(w, true);
  }
}

bool MetRedrawLogWindow(int16_t w, bool full) {
  try {
    if (full) MetHideLogPoints(w);
    WindowRedraw(w, full);
    return true;
  } catch (const std::exception&) {
    MsgShowById(kNoMemoryText);
    StatClearMessage();
    return false;
  }
}

}  // namespace zk
