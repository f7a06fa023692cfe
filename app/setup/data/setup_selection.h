// The memories the next fetch reads, kept from one fetch to the next until
// the connected model changes; and what the connected model offers.
#pragma once

#include <array>
#include <cstdint>

#include "link/commands/setup/setup_items.h"

namespace zk {

// Flag n: memory n (0 the active setup) is chosen.
using SetupFlags = std::array<bool, kSetupMemories>;
SetupFlags& setupSelection();

// On a model change: the active setup alone, and memory 1 for the recall
// and save of the control panel.
void SetResetSelection();

// Setup memories of the connected model, the active setup counted in (0
// when none is connected).
int16_t SetupMemoryCount();
// The M4x from firmware 2.0 give a memory's setup directly ("QS n"); the
// others recall it into the active setup first.
bool SetDirectMode();

}  // namespace zk
