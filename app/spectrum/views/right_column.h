// The right column of a spectrum window: the data block with the cursor-value
// box under it, stacked from the column's top, their block font lowered on
// the font ladder until the column fits the output's height, then placed
// beside the plot (moved up to the output's top when the plot's top would
// leave it too short).
#pragma once

#include <cstdint>

#include "zksignal.h"

namespace zk {
class PictureBox;
}

namespace zk::spectrum {

// The boxes stacked so far, from the column's top.
struct ColumnStack {
  int32_t top = 0;
  int32_t bottom = 0;
  bool empty() const { return bottom == top; }
};

// th × n + half a line + `gaps` × sy(2), rounded: the offset of a text row
// below a box's top, in the target's font.
int32_t FftTextRowY(PictureBox& target, const SpView& view, int32_t n, int32_t gaps);
// The height of a box of `rows` rows with `gaps` gaps between groups.
int32_t FftRowsHeight(PictureBox& target, const SpView& view, int32_t rows, int32_t gaps);
// The gap above the cursor-value box.
int32_t FftBoxGap(PictureBox& target, const SpView& view);

void FftPlaceDataBlock(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data,
                       ColumnStack& stack);
void FftPlaceCursorBox(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data,
                       ColumnStack& stack);
// Both boxes stacked in the block font, lowered while the column is taller
// than the output; leaves the stack's height in the view's box rectangles.
void FftFitRightColumn(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data);
void FftPlaceRightColumn(PictureBox& target, SpView& view);

}  // namespace zk::spectrum
