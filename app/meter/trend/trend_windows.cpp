/*
 * Opens a waveform window for a list of readings and gives each reading one trace whose record is
 * set up afresh and seeded with a first level. MetCreateLogWindow settles the window and its prior
 * use first, then binds the readings to it, then builds the traces, and shows the window last. The
 * tie between window and reading lives in the reading records (logWindow and logTrace), and
 * MetWindowLogsReading searches the same records.
 */
#include "meter/trend/trend_windows.h"

#include <algorithm>
#include <vector>

#include "meter/data/logging_state.h"
#include "meter/panel/readings_panel.h"
#include "meter/trend/log_table.h"
#include "meter/trend/trend_levels.h"
#include "meter/trend/trend_trace.h"
#include "services/ui/msgbox/message_box.h"
#include "waveform/waveform_access.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr int32_t kAlreadyLogs = 13280;

}  // namespace

// The scan runs upwards from slot 1, so with readings 3 and 5 on the same window the result is 3.
// A reading that is no longer selected is passed over even if its logWindow still names w.
int16_t MetWindowLogsReading(int16_t w) {
  if (!MetIsLogWindowNumber(w)) return -1;
  for (int16_t slot = 1; slot <= kReadingCount; ++slot) {
    const ReadingRecord& r = MetReading(slot);
    if (r.selected && r.logWindow == w) return slot;
  }
  return -1;
}

int16_t MetCreateLogWindow(const SlotList& list, bool overwrite, int16_t window) {
  const std::size_t count = std::min<std::size_t>(list.size(), kWvTracesPerWindow);
  if (count == 0) return kLogWindowNone;
  std::vector<int16_t> entries(count);
  bool full = false;
  for (std::size_t i = 0; i < count; ++i) {
    entries[i] = MetLogEntryFor(list[i]);
    // Entry 0 means that no table entry was found; it is only noted here, and the rebuild waits
    // until the window is certain.
    full = full || entries[i] == 0;
  }
  std::vector<int16_t> kinds(count);
  for (std::size_t i = 0; i < count; ++i) kinds[i] = static_cast<int16_t>(kFirstReadingKind + entries[i]);
  const int16_t w = WvWinGet(kWinGetFetch, WindowGeometryDefault(kKindWaveform), overwrite, window, kinds);
  if (!WavIsWaveformWindow(w)) return kLogWindowNone;
  // Must run before logWindow is set below, or a selected reading of this very list would be found
  // and the window refused.
  if (MetWindowLogsReading(w) > 0) {
    MsgShowById(kAlreadyLogs);
    return kLogWindowNone;
  }
  for (std::size_t i = 0; i < count; ++i) MetReading(list[i]).logWindow = w;
  WindowEnableClose(w, false);
  if (full) {
    MetRebuildLogTable();
    // After a rebuild each entry is fetched again, also those found earlier, so that no number
    // from the old table reaches the records.
    for (std::size_t i = 0; i < count; ++i) entries[i] = MetNewLogEntry(list[i]);
  }
  LoggingState& logging = loggingState();
  logging.quiet[static_cast<size_t>(w)] = true;
  logging.hold[static_cast<size_t>(w)] = false;
  WvWindow& win = *WavWindow(w);
  win.readingsWindow = kWvTrue;

  int16_t t = win.firstTrace;
  for (std::size_t i = 0; i < count; ++i) {
    // Traces already in the window are used first, and 0 marks the end of their chain. With three
    // readings and a window of one trace, the first reading takes that trace and the second gets a
    // new one.
    if (t == 0) {
      t = WavTraceNew(w);
      if (t == 0) return kLogWindowNotShown;
      WavTraceInit(t, w, false, -1);
    }
    ReadingRecord& reading = MetReading(list[i]);
    const int32_t slot = WavRegRecordSlot(0, t);
    WvRecord* rec = WavRecord(slot);
    if (rec == nullptr) return kLogWindowNotShown;
    WavRegFreeCurves(*rec);
    WavRegInit(*rec, t, slot, static_cast<int16_t>(kFirstReadingKind + entries[i]));
    WvTrace& tr = *WavTrace(t);
    tr.runCount = 1;
    tr.firstSlot = tr.shownSlot = static_cast<int16_t>(slot);
    reading.logTrace = t;
    MetInitLogTrace(entries[i], *rec, &reading);
    const int32_t level = MetValueToLevel(*rec, reading, 0);
    const int16_t appended = MetTraceAppendLevel(*rec, level);
    if (appended <= 0) return appended;
    MetNoteWrittenValue(*rec, reading, level, false);
    MetTraceToWaveHeader(t, *rec);
    MetAdjustYScale(w, t, *rec, reading.logIndex);
    t = tr.nextTrace;
  }
  MetScrollToNewest(w, -1);
  MetHideLogPoints(w);
  logging.maxFractionDigits = MetMaxFractionDigits(list);
  if (!WindowShow(w)) return kLogWindowNotShown;
  WindowModifiedSet(true, w);
  WindowBringToFront(w);
  return w;
}

void MetHideLogPoints(int16_t w) {
  // Outside the start phase the points stay as they are, so the call can be made unconditionally.
  if (!loggingState().startPhase) return;
  WavForEachTrace(w, [](int16_t t, WvTrace&) {
    if (WvRecord* rec = WavTraceShownRecord(t)) rec->points = 0;
  });
}

}  // namespace zk
