// Sizing a screen window to an HPGL drawing's proportions: the unscaled
// picture gets a nominal 320 pixels on its longer side, the visible one the
// largest size of those proportions that the window's client area holds.
#pragma once

#include <QSize>
#include <cstdint>

namespace zk {

inline constexpr int kHglNominalSide = 320;

struct HglFitSizes {
  QSize nominal;  // the unscaled picture and the window's base graph
  QSize fitted;   // the visible picture
};

// The sizes for a drawing of the given extent (plotter units) in a client
// area; a client area of the nominal screen image size keeps the nominal
// size. A drawing without width or height counts as 1 unit in that
// direction, and no size is below one pixel.
HglFitSizes HglFitSizesFor(double drawingWidth, double drawingHeight, QSize client, QSize nominalImage);

// Applies them to screen window n after its drawing's first conversion.
void HglFitGraph(int16_t n);

}  // namespace zk
