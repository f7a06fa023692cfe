// The lengths of a waveform window's layout: given in screen pixels for the
// window's base graph size and scaled down (never up) to the output at hand,
// so a print or a small window keeps its proportions; and the text rows and
// margins of the right column.
#pragma once

#include <cstdint>

#include "zksignal.h"

namespace zk {

class PictureBox;

// n pixels at an output edge for a base size edge: n × edge / base, at
// least 1 and at most n; n itself without a base size.
int32_t WavScaleLength(int32_t n, int32_t outputEdge, int32_t base);
// n pixels vertically (horizontally) at the output of window w: n × output
// bottom (right) / base graph height (width), at least 1 and at most n. A
// window without a base size is drawn unscaled.
int32_t WavScaleYPixels(int16_t w, int32_t n);
int32_t WavScaleXPixels(int16_t w, int32_t n);
// Marks that grow with the graph: max(1, min(width / a, height / b)).
int32_t WavFitFactor(const GraphRect& graph, int32_t a, int32_t b);
// The height of a line of text in the box's font, and half of it.
int32_t WavLineHeight(PictureBox& box);
int32_t WavHalfLine(PictureBox& box);
// Offset of text row n below a box's top with k extra gaps before it.
int32_t WavTextRowY(PictureBox& box, int16_t w, int32_t n, int32_t k);
// The gap between two boxes of the right column.
int32_t WavTextMargin(PictureBox& box, int16_t w);

}  // namespace zk
