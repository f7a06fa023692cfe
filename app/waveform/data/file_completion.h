// Waveforms read from curve and table files: the file readers fill a window
// through WvWinGet with the records and traces the libraries read; this
// completes them the way a fetched window is complete.
#pragma once

#include <cstdint>

namespace zk {

// Every record of every trace completed and checked (WavRegFinish, file
// mode), each trace's unset or off-step scales and its title templates made
// right from its shown record (WavTraceNormalize), then the window's scales
// and cursors brought into range (WavWindowRevalidate). kRegDone, or
// kRegNotDecoded at the first record whose counts or scales cannot be right
// (the reader then drops the window).
int16_t WavWindowFinishFromFile(int16_t w);

}  // namespace zk
