// Sending the setups of open setup windows back into the connected
// instrument: each window's (possibly edited) name goes into its setup
// block, which is programmed into the active setup or a memory. A model
// that stores a memory by programming the active setup and saving it gets
// its own active setup back at the end, also after a failure half-way.
#pragma once

#include <cstdint>

#include "link/comm/link_state.h"

namespace zk {

// Instrument > Send Setups, inside begin and end busy.
void SetSendSetupsCommand();
// The table of the open setup windows, the user's choice when there is one
// to make, then the send.
void SetChooseSendTargets();
// Sends the ticked entries of the send table.
void SetSendSelected();
// The window's name into its block (kept as the window's block), then the
// block into memory `target` (0 the active setup).
LinkError SetSendOne(int16_t n, int16_t target, bool direct);

}  // namespace zk
