// Which readings are chosen: the previous choice carried into a new table by
// label and unit (a reading keeps its choice when its slot moved), a reading
// chosen by itself when nothing else is, and the chosen slots in order.
#pragma once

#include <array>
#include <cstdint>

#include "meter/data/reading_table.h"

namespace zk {

using ReadingSnapshot = std::array<ReadingRecord, kReadingCount>;

struct ReadingCounts {
  int16_t offered = 0;   // present, valid and selectable
  int16_t measured = 0;  // present and valid but not selectable
};
ReadingCounts MetCountReadings();

// Each selectable entry takes the choice of the last entry of `before` with
// the same label and unit; gives the number of entries that took a choice.
int16_t MetCarrySelection(const ReadingSnapshot& before);
// When no offered entry is chosen, the first one in slot order is.
void MetSelectFirstWhenNoneChosen();
// The slots of the chosen entries that are offered, from slot 1 up or from
// slot 32 down.
SlotList MetChosenSlots(bool ascending);

}  // namespace zk
