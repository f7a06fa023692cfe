// FftPaint: a spectrum window's picture, in the order frame and grid, bars
// (or the status message), titles, labels, the right column and cursors.
#pragma once

#include "windows/drawing/picture_box.h"
#include "zksignal.h"

namespace zk::spectrum {

// Paints into `target`, whose outputRect the view holds; with `layout` the
// fonts and rectangles are laid out anew first.
void FftPaint(PictureBox& target, SpView& view, SpSettings& settings, SpData& data, bool layout);

}  // namespace zk::spectrum
