// Starting a repeated transfer as the user asks for it: the transfer dialog,
// for a recording the recorder dialog, then the fetch command of the kind.
#pragma once

#include <cstdint>

namespace zk {

// `kind`: kTransferScreen, kTransferWaveform, kTransferMeter, or
// kTransferKindFromWindow to let the active window decide.
void MsgStartMultipleTransfer(int16_t kind);

}  // namespace zk
