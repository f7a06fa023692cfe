#include "meter/restore/log_windows.h"

#include <algorithm>

#include "meter/log/reading_log_writer.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

bool holdsLogReadings(const ReadingLogState::LogWindow& r) {
  return WindowSlotUsed(r.window) && WindowSerial(r.window) == r.serial;
}

}  // namespace

void MetLogWindowAdd(int16_t w) {
  ReadingLogState& state = readingLogState();
  const ReadingLogState::LogWindow entry{w, WindowSerial(w)};
  const bool known = std::any_of(state.logWindows.begin(), state.logWindows.end(), [&entry](const auto& r) {
    return r.window == entry.window && r.serial == entry.serial;
  });
  if (!known) state.logWindows.push_back(entry);
}

void MetLogWindowsOfReadings(const SlotList& list) {
  for (const int16_t slot : list) {
    const int16_t w = MetReading(slot).logWindow;
    if (WindowSlotUsed(w)) MetLogWindowAdd(w);
  }
}

void MetLogWindowGoing(int16_t w) {
  ReadingLogState& state = readingLogState();
  std::erase_if(state.logWindows, [&state, w](const ReadingLogState::LogWindow& r) {
    if (r.window != w || !holdsLogReadings(r)) return false;
    // Saving and a No to the save question both clear the flag.
    if (WindowIsModified(w)) state.logReadingsDropped = true;
    return true;
  });
}

bool MetLogReadingsUnsaved() {
  const ReadingLogState& state = readingLogState();
  return state.logReadingsDropped || std::any_of(state.logWindows.begin(), state.logWindows.end(),
                                                 [](const ReadingLogState::LogWindow& r) {
                                                   return holdsLogReadings(r) && WindowIsModified(r.window);
                                                 });
}

}  // namespace zk
