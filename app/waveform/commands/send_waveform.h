// Instrument > Send waveform 1 and 2: the record the active trace shows goes
// to waveform memory 1 (code 13) or 2 (code 23) of a new-generation
// instrument with firmware 6 or later, exactly as zksignal built it.
#pragma once

#include <cstdint>

namespace zk {

// Whether the commands apply now.
bool WavCanSendWaveform();
// Target 0 or 1. A failure is told; nothing is left running or held.
void WavSendActiveWaveform(int16_t target);
void WavCmdSendWaveform(int16_t target);

}  // namespace zk
