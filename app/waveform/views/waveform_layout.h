// The layout of a waveform window, made on a full-layout paint and kept in
// its WvWindow until the next one: the clip rectangle of the curves between
// the title row, the X text row, the Y label band and the right column
// (data block, readings panel, cursor values), and the three fonts, taken
// down the font ladder until everything fits the output.
#pragma once

#include <cstdint>

namespace zk {

class PictureBox;

// Clip top and bottom from the text font's height.
void WavLayoutVertical(PictureBox& box, int16_t w);
// Clip left and right from the Y label band and the right column.
void WavLayoutHorizontal(int16_t w);
// The right column laid out in the block font (smaller while it is too
// tall); first also fits the block font to the width.
void WavFitRightColumn(PictureBox& box, int16_t w, bool first);
// The right column's rectangles placed beside the graph.
void WavPlaceRightColumn(PictureBox& box, int16_t w);
// All of the above with the fonts fitted.
void WavLayoutFonts(PictureBox& box, int16_t w);
// The graph rectangle: the clip rectangle, narrower when all points of a
// wider record set are shown.
void WavGraphRectFromClip(int16_t w);

}  // namespace zk
