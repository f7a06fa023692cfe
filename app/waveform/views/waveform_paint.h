// Painting a waveform window in one fixed order: titles prepared, fonts
// and layout (full layout only), grid with ticks, curves in three passes
// (background-class traces, the others, the active one last), Y scales,
// titles, the mark at X = 0, data block, cursor values, cursors. The same
// painter draws the screen, the printed page and pictures; only the output
// rectangle and the colours differ.
#pragma once

#include <cstdint>

namespace zk {

class PictureBox;

// Paints window w into the box over the window's output rectangle.
void WavPaint(PictureBox& box, int16_t w, bool fullLayout);

void WavDrawGrid(PictureBox& box, int16_t w);
void WavDrawCurves(PictureBox& box, int16_t w);
void WavDrawGraphTitle(PictureBox& box, int16_t w);
void WavDrawZeroMark(PictureBox& box, int16_t w);
// A record drawn behind the others (display class 4, 8 or 16).
bool WavIsBackgroundClass(int32_t slot);

}  // namespace zk
