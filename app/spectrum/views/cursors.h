// The two cursors of a spectrum window on their bars: placed (a quarter and
// three quarters into the shown bars until the user moves them, and again
// when their bar is no longer available), drawn inverted at the bar's centre
// and top, and read out into the cursor-value box.
#pragma once

#include <cstdint>

#include "zksignal.h"

namespace zk {
class PictureBox;
}

namespace zk::spectrum {

// Cursor n (1 or 2) erased (show off), or placed, drawn and read out.
void FftUpdateCursor(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data,
                     int16_t n, bool show);
void FftDrawCursors(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data,
                    bool show);
// The bar limited to the available bars and written back; a cursor whose
// bar changes is drawn there. True when it moved.
bool FftPutCursorOnBar(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data,
                       int16_t n, int32_t& bar);
// By window number, on the window's graph: the cursor dragged onto `bar`
// (limited and written back), and the cursor key's step.
void FftSetCursorBar(int16_t w, int16_t n, int32_t& bar);
void FftMoveCursor(int16_t w, int16_t n, int16_t step, bool intoView);

// The bar a cursor key leads to from `bar` (-1: stays unplaced); with
// `intoView` a cursor beyond the shown bars first steps onto the nearest one.
int32_t FftCursorKeyTarget(const SpSettings& settings, const SpData& data, int32_t bar, int16_t step,
                           bool intoView);

}  // namespace zk::spectrum
