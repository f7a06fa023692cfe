/*
 * Sizes the two boxes first and positions them later. FftFitRightColumn stacks them from zero, so
 * their tops and bottoms are offsets at that stage, and repeats with a lower block font while the
 * stack is too tall. FftPlaceRightColumn then adds the real top and sets left and right; it must
 * run once per fit, since a second run would shift the boxes again. A columnWidth of zero means
 * there is no column.
 */
#include "spectrum/views/right_column.h"

#include <algorithm>
#include <cmath>

#include "spectrum/calc/paint_lengths.h"
#include "spectrum/views/cursor_box.h"
#include "spectrum/views/data_block.h"
#include "waveform/waveform_access.h"
#include "windows/drawing/picture_ops.h"
#include "windows/table/window_table.h"

namespace zk::spectrum {
namespace {

constexpr int32_t kDataBlockGaps = 2;
constexpr int32_t kCursorBoxGaps = 1;
// The column keeps this far from the output's bottom.
constexpr int32_t kBottomMargin = 6;

int32_t lineHeight(PictureBox& target) { return WavLineHeight(target); }

// Where the column starts when the plot's top leaves it too short.
int32_t raisedTop(PictureBox& target, const SpView& view) {
  return lineHeight(target) / 2 + FftScaleYPixels(view, 3) + view.outputRect.top;
}

}  // namespace

int32_t FftTextRowY(PictureBox& target, const SpView& view, int32_t n, int32_t gaps) {
  return lineHeight(target) * n + WavHalfLine(target) + gaps * FftScaleYPixels(view, 2);
}

int32_t FftRowsHeight(PictureBox& target, const SpView& view, int32_t rows, int32_t gaps) {
  // The row count used as an index gives the offset just past the last row. With 16-pixel lines, 8
  // for the half line and 3 per gap, the data block's last row starts at 160 + 8 + 6 = 174 and its
  // height is 176 + 8 + 6 + 3 = 193.
  return FftTextRowY(target, view, rows, gaps) + FftScaleYPixels(view, 2);
}

int32_t FftBoxGap(PictureBox& target, const SpView& view) {
  return std::max(lineHeight(target) / 2 + 2, FftScaleYPixels(view, 7));
}

void FftPlaceDataBlock(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data,
                       ColumnStack& stack) {
  // Reset before the visibility check, so a hidden box keeps no old height. The shared width
  // restarts here too, which is why this must run before FftPlaceCursorBox.
  view.dataBlockRect.top = view.dataBlockRect.bottom = 0;
  std::fill(std::begin(view.dataBlockCols), std::end(view.dataBlockCols), 0);
  view.columnWidth = 0;
  if (!WindowDataBlockShown(view.window)) return;
  FftLayoutDataBlock(target, view, settings, data);
  if (!stack.empty()) stack.bottom += FftScaleYPixels(view, 7);
  view.dataBlockRect.top = stack.bottom;
  view.dataBlockRect.bottom = stack.bottom + FftRowsHeight(target, view, kDataBlockRows, kDataBlockGaps);
  stack.bottom = view.dataBlockRect.bottom;
}

void FftPlaceCursorBox(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data,
                       ColumnStack& stack) {
  view.cursorBoxRect.top = view.cursorBoxRect.bottom = 0;
  if (!WindowCursorsShown(view.window)) return;
  FftLayoutCursorBox(target, view, settings, data);
  // With the data block hidden the stack is empty and this box starts at offset 0 without a gap.
  if (!stack.empty()) stack.bottom += FftBoxGap(target, view);
  view.cursorBoxRect.top = stack.bottom;
  view.cursorBoxRect.bottom = stack.bottom + FftRowsHeight(target, view, kCursorRows, kCursorBoxGaps);
  stack.bottom = view.cursorBoxRect.bottom;
}

void FftFitRightColumn(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data) {
  // Each pass measures everything again, as widths and heights follow the font. The loop ends when
  // the column fits or the font cannot be lowered; in the second case the column may still be too
  // tall.
  for (;;) {
    WavFontUse(target, view.blockFont);
    ColumnStack stack;
    FftPlaceDataBlock(target, view, settings, data, stack);
    FftPlaceCursorBox(target, view, settings, data, stack);
    if (view.columnWidth == 0) return;
    // Nearly the same top as raisedTop gives, so the font is lowered only when even the raised
    // column would not fit.
    const int32_t a = static_cast<int32_t>(std::lround(PbTextHeight(target, QStringLiteral("0")) / 2.0 +
                                                       FftScaleYPixels(view, 3) + view.outputRect.top));
    if (!(view.outputRect.bottom - kBottomMargin < a + stack.bottom) || !WavFontLower(target, view.blockFont))
      return;
  }
}

void FftPlaceRightColumn(PictureBox& target, SpView& view) {
  if (view.columnWidth == 0) return;
  WavFontUse(target, view.blockFont);
  int32_t t = view.graphRect.top;
  // Both bottoms are still offsets here. With a limit of 394, a plot top of 40 and a stack of 360,
  // the column would reach 400 and is raised.
  if (view.outputRect.bottom - kBottomMargin <
      t + std::max(view.dataBlockRect.bottom, view.cursorBoxRect.bottom))
    t = raisedTop(target, view);
  const int32_t right = view.outputRect.right - FftScaleXPixels(view, 3);
  for (GraphRect* r : {&view.dataBlockRect, &view.cursorBoxRect}) {
    r->left = right - view.columnWidth;
    r->right = right;
    r->top += t;
    r->bottom += t;
  }
}

}  // namespace zk::spectrum
