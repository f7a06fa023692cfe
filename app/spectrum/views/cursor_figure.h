// The figure of a spectrum cursor, drawn in the inverting mode over the
// painted plot so that drawing it again removes it: a dotted vertical line
// with the cursor's number above the plot, a dotted level line at its bar's
// top and a small cross on that top. Where the other cursor, already drawn,
// stands on the same column, row or diagonal, the shared part is left to it,
// so both cursors on one bar still erase back to the plain picture in any
// order.
#pragma once

#include <cstdint>

#include "zksignal.h"

namespace zk {
class PictureBox;
}

namespace zk::spectrum {

SpCursor& FftCursor(SpView& view, int16_t n);

// Brings cursor n (1 or 2) to the wanted state at its stored x and y.
void FftXorCursor(PictureBox& target, SpView& view, int16_t n, bool show);
// Both cursors count as not drawn: the picture is being painted anew.
void FftForgetCursorImages(SpView& view);

}  // namespace zk::spectrum
