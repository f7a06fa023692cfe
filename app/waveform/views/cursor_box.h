// The cursor-value box under the data block in the right column: the X of
// both cursors and their difference, the Y of each displayed curve at both
// cursors and their difference.
#pragma once

#include <QString>
#include <cstdint>

#include "zksignal.h"

namespace zk {

class PictureBox;

inline constexpr int16_t kCursorRows = 6;

// Whether the window shows cursors and their box (not a readings window).
bool WavCursorBoxShown(int16_t w);
QString WavCursorRowLabel(int16_t row);
// The X of a cursor at `x` on trace t, with the time of day in brackets for
// a long-time record, the unit handed out.
QString WavCursorXText(int16_t t, const WvRecord& rec, double x, QString& unit);
int32_t WavCursorBoxRowY(PictureBox& box, int16_t w, int16_t row);
// Column positions and the right column's width (block font selected).
void WavLayoutCursorBox(PictureBox& box, int16_t w);
// The box's place in the right column from `cursor` (moved down).
void WavPlaceCursorBox(PictureBox& box, int16_t w, int32_t& cursor, bool atStart);
// Frame, caption, row labels.
void WavDrawCursorBox(PictureBox& box, int16_t w);
// The rows of cursor n (and, with `last`, the differences).
void WavCursorReadout(PictureBox& box, int16_t w, int16_t n, bool last);

}  // namespace zk
