// Pauses of the link: the event loop runs meanwhile, and each pause keeps
// its own deadline, so a pause that starts inside another (from an
// automation command) neither cuts it short nor lengthens it.
#pragma once

#include <cstdint>

namespace zk {

// The longest slice of one pause.
inline constexpr int32_t kIntervalSliceMs = 60000;

// Returns after `ms` milliseconds, in slices of at most a minute.
void IntervalWait(int32_t ms);
// Returns when the clock's time (in whole seconds) has moved on from its
// value at the call; the event loop does not run meanwhile.
void IntervalWaitSecondTick();

}  // namespace zk
