/*
 * Lists restored windows by slot and serial in the shared logging state, with a flag that
 * remembers a loss after its entry has gone.
 */
#include "meter/restore/restored_windows.h"

#include <algorithm>

#include "meter/log/reading_log_writer.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// A slot can be taken by a later window, so the serial noted at the add must still match.
bool holdsRestored(const ReadingLogState::RestoredWindow& r) {
  return WindowSlotUsed(r.window) && WindowSerial(r.window) == r.serial;
}

}  // namespace

void MetRestoredWindowAdd(int16_t w) { readingLogState().restoredWindows.push_back({w, WindowSerial(w)}); }

// Call while the window still has its slot and modified flag; afterwards no entry matches and the
// loss goes unrecorded.
void MetRestoredWindowGoing(int16_t w) {
  ReadingLogState& state = readingLogState();
  std::erase_if(state.restoredWindows, [&state, w](const ReadingLogState::RestoredWindow& r) {
    if (r.window != w || !holdsRestored(r)) return false;
    // Saving and a No to the save question both clear the flag.
    if (WindowIsModified(w)) state.restoredDropped = true;
    return true;
  });
}

bool MetRestoredReadingsUnsaved() {
  const ReadingLogState& state = readingLogState();
  // Nothing here clears restoredDropped, so one loss keeps this true even with the list empty.
  return state.restoredDropped || std::any_of(state.restoredWindows.begin(), state.restoredWindows.end(),
                                              [](const ReadingLogState::RestoredWindow& r) {
                                                return holdsRestored(r) && WindowIsModified(r.window);
                                              });
}

}  // namespace zk
