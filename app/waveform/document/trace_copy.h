// Copying a trace with its whole record run into another waveform window,
// or into a new one: Edit > Copy waveform and a trace dropped on a window
// or on the main window's background.
#pragma once

#include <cstdint>

namespace zk {

inline constexpr int16_t kCopyDone = 0;
inline constexpr int16_t kCopyFailed = 2;

// Target 0 makes a new window. A window that already holds four traces is
// told so; a copy that fails half-way leaves nothing behind (a new window
// made for it is closed again).
int16_t WavCopyTraceToWindow(int16_t t, int16_t target);
// The same inside a busy bracket.
void WavCmdCopyTrace(int16_t t, int16_t target);
// Edit > Delete waveform: the active trace of the active window, after a
// question when `ask`.
void WavCmdDeleteActive(bool ask);

}  // namespace zk
