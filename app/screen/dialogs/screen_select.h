// The screen selection dialog of the connected model's family, and where the
// dialogs get the instrument's memory lists (the tests script them).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "link/commands/memories/setup_memories.h"

namespace zk {

struct ScreenSelectHooks {
  std::function<std::vector<SetupMemoryItem>(int16_t last)> listMemories = SetListMemories;
  std::function<std::vector<SetupMemoryItem>(int16_t first, int16_t last)> listMemoryNames =
      SetListMemoryNames;
};
ScreenSelectHooks& screenSelectHooks();

// FmScSelP5x for the first-generation P5x, FmScSelR3x for the new
// generation, FmScSel for the others. 0 when the selection was written, 1
// for Cancel.
int16_t ScrShowSelectDialog();

}  // namespace zk
