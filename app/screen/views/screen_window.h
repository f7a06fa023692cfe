// Screen windows as the fetch makes and shows them.
#pragma once

#include <cstdint>

namespace zk {

// A new screen window, or with `keep` a fitting one to overwrite (`reuse`
// tried first), its record started afresh (colours kept when a window is
// overwritten). The window number, 0 when none could be had.
int16_t ScWinGet(int16_t source, bool keep, int16_t reuse, bool severalPages);
// Shows a window the fetch filled; on its first display it is marked
// modified, brought to the front and the windows tiled again when
// `windowsBefore` were open before it came.
void ScrShowFetched(int16_t n, int16_t windowsBefore);

}  // namespace zk
