// What the screen fetch calls in the parts of the program above the
// document kinds: the repeated transfer (its settings, its run and its wait
// for the next update), the recorder of a record-mode transfer, and the
// replay fetch, which the transfer module provides.
// The defaults fetch once into new windows and record nothing; the wiring
// installs the real ones.
#pragma once

#include <cstdint>
#include <functional>

#include "screen/data/screen_selection.h"

namespace zk {

struct ScreenFetchHooks {
  // The transfer now under way takes the screen settings (`fromDialog`) or
  // those of a single fetch; starts; may go on; waits for the next update
  // (false ends it); stops.
  std::function<void(bool fromDialog)> selectKind = [](bool) {};
  std::function<void(int16_t itemsPerUpdate)> start = [](int16_t) {};
  std::function<bool()> isRunning = [] { return true; };
  std::function<bool()> waitNext = [] { return false; };
  std::function<void()> stop = [] {};
  // Whether fetched screens overwrite fitting windows (Overwrite and Record
  // modes) and whether they are recorded.
  std::function<bool()> overwrites = [] { return false; };
  std::function<bool()> isRecordMode = [] { return false; };
  // Writes the window to the recording's next file; false ends the
  // transfer.
  std::function<bool(int16_t window, int16_t screenInUpdate)> record = [](int16_t, int16_t) { return false; };
  // Fetches the replay frames the request of the actual screen asks for.
  std::function<void(const ScreenRequest& request)> replay;
};
ScreenFetchHooks& screenFetchHooks();

}  // namespace zk
