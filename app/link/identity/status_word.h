// The instrument's status word ("IS"): a decimal number whose bits tell
// whether it is ready, on hold or acquiring.
#pragma once

#include <cstdint>

#include "link/comm/link_state.h"

namespace zk {

inline constexpr int32_t kStatusRunning = 0x0004;
inline constexpr int32_t kStatusHold = 0x0100;
inline constexpr int32_t kStatusReady = 0x2000;

// Asks "IS" in its own exchange; `value` := the leading decimal digits of the
// reply. Returns the outcome; `value` is left alone on failure.
LinkError InstrQueryStatus(int32_t& value);
// The status was read and has the ready bit; false on any failure.
bool InstrStatusReady();

}  // namespace zk
