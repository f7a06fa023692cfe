// Edit > Copy waveform: the active trace of the active window copied into
// another waveform window that the user picks.
#pragma once

#include <cstdint>

namespace zk {

// The shared window list: every waveform window but w, in window order.
void WavListOtherWindows(int16_t w);
// Offers the other waveform windows in the window selection dialog, one to
// choose; the active trace goes to the one chosen.
void WavCmdCopyWaveform();

}  // namespace zk
