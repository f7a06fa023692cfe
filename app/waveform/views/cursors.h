// The two measurement cursors of a waveform window: vertical lines at an X
// that sits on a sample point, drawn inverted over the painted graph so they
// move without a repaint, with their number above the graph, dotted level
// lines and small crosses where they meet the active trace's curves. Their
// readouts go into the cursor-value box (cursor_box.h).
#pragma once

#include <cstdint>

namespace zk {

class PictureBox;

// The sample point nearest x over the window's traces; with `limit` only
// points inside the graph's columns count. False when there is none.
bool WavSnapCursor(double x, int16_t w, bool limit, double& result);
// Cursor n (1 or 2) placed, drawn (show) or erased; `last` also fills the
// difference rows of the readout.
void WavUpdateCursor(PictureBox& box, int16_t w, int16_t n, bool show, bool last);
// Both cursors, cursor 2 with the last flag.
void WavDrawCursors(PictureBox& box, int16_t w, bool show);
// Inverts cursor n's figure to reach the wanted state; what the other
// drawn cursor's figure already covers is left to it, so drawing and
// erasing in any order leave the picture as it was.
void WavXorCursor(PictureBox& box, int16_t w, int16_t n, bool wanted);
// x clamped into the window's records and written back; a changed cursor
// is drawn again.
void WavSetCursorX(PictureBox& box, int16_t w, int16_t n, double& x);
// One sample point left (direction < 1) or right.
void WavMoveCursor(PictureBox& box, int16_t w, int16_t n, int16_t direction);
// The cursor dragged to a mouse column.
void WavDragCursor(PictureBox& box, int16_t w, int16_t n, int32_t column);
// Trace t moved by `offset` pixels: applied (its Y at centre set and the
// window redrawn) or previewed in its Y labels.
void WavDragTrace(PictureBox& box, int16_t t, int32_t offset, bool apply);

}  // namespace zk
