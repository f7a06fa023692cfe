// The cursor-value box under the data block: X and Y of both cursors and
// their differences. Each cell is cleared before it is written, so a readout
// never leaves stale digits.
#pragma once

#include <QString>
#include <cstdint>

#include "zksignal.h"

namespace zk {
class PictureBox;
}

namespace zk::spectrum {

inline constexpr int16_t kCursorRows = 6;

QString FftCursorRowLabel(int16_t row);
// Offset of row n (0 to 5) below the box's top, in the target's font.
int32_t FftCursorBoxRowY(PictureBox& target, const SpView& view, int16_t row);
// Columns and the right column's width, in the target's font; aligns the
// data block's columns with the box's.
void FftLayoutCursorBox(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data);

// The readout texts of one cursor's rows, and the differences (empty unless
// both cursors stand on available bars).
struct CursorReadout {
  QString x, xUnit, y, yUnit;
  QString dx, dxUnit, dy, dyUnit;
};
CursorReadout FftCursorTexts(const SpView& view, const SpSettings& settings, const SpData& data, int16_t n);

// Off: the box's rectangle cleared. On: frame, caption and row labels when
// the window shows its cursors.
void FftDrawCursorBox(PictureBox& target, SpView& view, bool draw);
void FftCursorBoxCell(PictureBox& target, const SpView& view, const QString& value, const QString& unit,
                      const GraphRect& box, int16_t row);
// Rows of cursor n and both differences.
void FftCursorReadout(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data,
                      int16_t n);

}  // namespace zk::spectrum
