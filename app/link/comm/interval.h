// Pauses of the link: the event loop runs meanwhile, and each pause keeps
// its own deadline, so a pause that starts inside another (from an
// automation command) neither cuts it short nor lengthens it.
#pragma once

#include <cstdint>
#include <functional>

namespace zk {

// The longest slice of one pause.
inline constexpr int32_t kIntervalSliceMs = 60000;

// Returns after `ms` milliseconds, in slices of at most a minute.
void IntervalWait(int32_t ms);
// Returns when the clock's time (in whole seconds) has moved on from its
// value at the call; the event loop does not run meanwhile.
void IntervalWaitSecondTick();
// The same wait as the pause between the parts of a transfer: the event
// loop runs meanwhile, so that Stop, a signal and a close are heard in it,
// and the pause ends as soon as `going` no longer holds. Returns whether it
// still does.
bool IntervalPauseToSecondTick(const std::function<bool()>& going);

}  // namespace zk
