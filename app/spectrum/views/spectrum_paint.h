// Painting a spectrum window in a fixed order: titles prepared,
// fonts and layout (layout flag only), frame and grid, the bars or the
// status message, axis labels and titles, data block, cursor-value box and
// cursors. The same painter draws the screen, the printed page and pictures;
// only the output rectangle and the colours differ.
#pragma once

#include "zksignal.h"

namespace zk {
class PictureBox;
}

namespace zk::spectrum {

// Paints into `target` over the view's output rectangle; with `layout` the
// fonts and rectangles are laid out anew first.
void FftPaint(PictureBox& target, SpView& view, SpSettings& settings, SpData& data, bool layout);

void FftDrawGrid(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data);
void FftDrawBars(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data);
void FftDrawGraphTitle(PictureBox& target, SpView& view, const SpSettings& settings);
void FftDrawXTitle(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data);

}  // namespace zk::spectrum
