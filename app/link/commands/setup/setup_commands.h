// Fetching a setup ("QS", or "QS n" for memory n) and sending one back
// ("PS"), each one complete operation that returns the LinkError. The setup
// goes out with output flow control on, for the upload only.
#pragma once

#include <cstdint>

#include "link/comm/link_state.h"
#include "services/core/general/bytes.h"

namespace zk {

// The setup into `setup`; on failure `setup` is left as it was.
LinkError InstrQuerySetup(ByteArray& setup, int16_t memory, bool useNumber);
// One setup, "#0" and its items; empty on failure (the link error tells why).
ByteArray InstrQuerySetupBlocks(int16_t memory, bool useNumber);
// Sends a kept setup into memory n (0: the actual setup); a refused "PS"
// sends nothing more.
LinkError InstrProgramSetup(const ByteArray& setup, int16_t memory);
// The same with a class of the caller's (the disconnect's short one).
LinkError InstrProgramSetup(const ByteArray& setup, int16_t memory, int32_t timeout);

}  // namespace zk
