/*
 * Fits the fonts and rectangles of a waveform window by trial: measure with a font, take a smaller
 * one, measure again. WavLayoutFonts drives this, first for the height, then for the right column
 * and the scale rows, and last for the width, where shrinking one font can pull the others down.
 * The results stay in the WvWindow. The column's boxes are laid out from offset 0 and moved into
 * place at the end, when the clip rectangle is final. WavGraphRectFromClip is a separate step that
 * needs that clip rectangle.
 */
#include "waveform/views/waveform_layout.h"

#include <algorithm>
#include <cmath>

#include "waveform/data/axis_texts.h"
#include "waveform/data/waveform_hooks.h"
#include "waveform/data/waveform_store.h"
#include "waveform/views/axis_labels.h"
#include "waveform/views/cursor_box.h"
#include "waveform/views/data_block.h"
#include "waveform/views/paint_geometry.h"
#include "waveform/views/window_fonts.h"
#include "windows/drawing/picture_ops.h"

namespace zk {
namespace {

// Under the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
int32_t rnd(double x) { return static_cast<int32_t>(std::nearbyint(x)); }

// The window must exist, since the pointer is dereferenced straight away; WavPaint tests it before
// it asks for a layout.
WvWindow& win(int16_t w) { return *WavWindow(w); }

float sizeOf(const WvWindow& window, WvFontRole role) { return WavFontGet(window, role).size; }

// The fit test of a layout: a graph a third of the output wide, and room
// for the X title beside the X-at-left value.
bool layoutFits(PictureBox& box, int16_t w, const QString& widestX, const QString& xTitle) {
  const WvWindow& window = win(w);
  const GraphRect& clip = window.clipRect;
  const GraphRect& out = window.outputRect;
  const int32_t clipWidth = clip.right - clip.left;
  const int32_t widestWidth = PbTextWidth(box, widestX);
  const int16_t t = window.activeTrace;
  const WvTrace* tr = WavTrace(t);
  const int32_t titleWidth = tr ? PbTextWidth(box, WvText(tr->title).isEmpty() && WavTraceShownRecord(t)
                                                       ? WvText(WavTraceShownRecord(t)->name)
                                                       : WvText(tr->title))
                                : 0;
  // Half of the widest X value must fit left of the clip edge. With a clip 400 wide, a value of
  // 60, a title of 120 and 20 for the two letters, the third test asks 200 >= 90 + 20 and passes.
  return clipWidth >= 0.33 * (out.right - out.left) && widestWidth / 2.0 <= clip.left &&
         clipWidth / 2.0 >=
             (widestWidth + PbTextWidth(box, xTitle)) / 2.0 + PbTextWidth(box, QStringLiteral("XX")) &&
         titleWidth <= clipWidth;
}

}  // namespace

void WavLayoutVertical(PictureBox& box, int16_t w) {
  WvWindow& window = win(w);
  const int32_t t = WavLineHeight(box);
  const GraphRect& out = window.outputRect;
  GraphRect& clip = window.clipRect;
  auto V = [w](int32_t n) { return WavScaleYPixels(w, n); };
  clip.top = out.top + V(7) + V(3) + t;
  // Unscaled, with an output from 0 to 400 and a line of 16, the top is 26 and the bottom 355. The
  // height of 329 is odd, so the bottom becomes 356. The last term leaves room for the horizontal
  // scroll bar.
  clip.bottom = out.bottom - V(7) - V(3) - t - V(3) - V(16);
  clip.bottom = std::max(clip.bottom, clip.top + 10);
  // An even height puts the centre line on a whole pixel.
  if ((clip.bottom - clip.top) % 2 != 0) ++clip.bottom;
}

// Reads the Y label band and the column width, so both must be laid out before this call.
void WavLayoutHorizontal(int16_t w) {
  WvWindow& window = win(w);
  auto H = [w](int32_t n) { return WavScaleXPixels(w, n); };
  GraphRect& clip = window.clipRect;
  clip.left = window.labelArea.right;
  clip.right = window.outputRect.right - H(3);
  if (window.blockWidth > 0) clip.right -= H(5) + window.blockWidth;
  // The gap and width that WavScaleSetupVScroll gives the vertical bar.
  clip.right -= H(5) + H(16);
  clip.right = std::max(clip.right, clip.left + 10);
  if ((clip.right - clip.left) % 2 != 0) ++clip.right;
}

void WavFitRightColumn(PictureBox& box, int16_t w, bool first) {
  WvWindow& window = win(w);
  if (first && WavDataBlockShown(w)) WavFitDataBlockWidth(box, w);
  for (;;) {
    WavFontSelect(box, window, WvFontRole::kBlock);
    // Each try starts from no width; if it is still 0 after the three calls, the column is empty
    // and there is nothing to fit.
    window.blockWidth = 0;
    // The height used so far, handed from box to box; at 0 the next box is told that it is the
    // first.
    int32_t cursor = 0;
    WavPlaceDataBlock(box, w, cursor, true);
    WavPlaceCursorBox(box, w, cursor, cursor == 0);
    waveformHooks().placeReadingsPanel(box, w, cursor, cursor == 0);
    if (window.blockWidth == 0) return;
    const GraphRect& out = window.outputRect;
    // Measured from the highest place WavPlaceRightColumn can move the column to, half a line and
    // a small gap below the output's top.
    const bool tooTall = out.bottom - WavScaleYPixels(w, 3) <
                         rnd(WavLineHeight(box)) / 2 + WavScaleYPixels(w, 3) + out.top + cursor;
    if (!tooTall || !WavFontShrink(box, window, WvFontRole::kBlock)) return;
  }
}

// Call it once after each WavFitRightColumn: the boxes hold offsets from 0, and a second call
// would add the top again.
void WavPlaceRightColumn(PictureBox& box, int16_t w) {
  WvWindow& window = win(w);
  if (window.blockWidth == 0) return;
  WavFontSelect(box, window, WvFontRole::kBlock);
  const int32_t height =
      std::max({window.blockBox.bottom, window.cursorBox.bottom, window.readingsBox.bottom});
  const GraphRect& out = window.outputRect;
  int32_t top = window.clipRect.top;
  // The column starts level with the graph and moves up if it would pass the bottom. With an
  // output of 0 to 400, a clip top of 26 and a height of 380, 406 exceeds 397, so a line of 16
  // puts the top at 8 + 3 = 11.
  if (out.bottom - WavScaleYPixels(w, 3) < top + height)
    top = WavLineHeight(box) / 2 + WavScaleYPixels(w, 3) + out.top;
  const int32_t right = out.right - WavScaleXPixels(w, 3);
  const int32_t left = right - window.blockWidth;
  for (GraphRect* r : {&window.blockBox, &window.cursorBox, &window.readingsBox}) {
    r->left = left;
    r->right = right;
    r->top += top;
    r->bottom += top;
  }
}

void WavLayoutFonts(PictureBox& box, int16_t w) {
  WvWindow& window = win(w);
  const GraphRect& out = window.outputRect;
  PbFontLadder(box, 0);
  PbFont text;
  for (;;) {
    PbFontSave(box, text);
    WavFontStore(window, WvFontRole::kText, text);
    WavLayoutVertical(box, w);
    const int32_t clipHeight = window.clipRect.bottom - window.clipRect.top;
    const bool tooLow = clipHeight < WavTallestYTitle(box, w) || clipHeight < 0.75 * (out.bottom - out.top);
    // Puts the tried font back before the next ladder font is asked for. When there is none, the
    // font stored last stays.
    PbFontRestore(box, text);
    if (!tooLow || !PbUseLadderFont(box)) break;
  }
  WavFontStore(window, WvFontRole::kBlock, WavFontGet(window, WvFontRole::kText));
  WavFitRightColumn(box, w, true);
  if (sizeOf(window, WvFontRole::kBlock) < sizeOf(window, WvFontRole::kText))
    WavFontStore(window, WvFontRole::kText, WavFontGet(window, WvFontRole::kBlock));

  WavFontSelect(box, window, WvFontRole::kText);
  WavLayoutVertical(box, w);
  PbFontFitRows(box, out.bottom - out.top, WavWindowDivisions(w, false));
  PbFont scale;
  PbFontSave(box, scale);
  WavFontStore(window, WvFontRole::kScale, scale);
  // The smaller font wins both ways: scale 9 with text 8 gives 8 for both, and scale 7 with text 8
  // gives 7 for both.
  if (scale.size > sizeOf(window, WvFontRole::kText)) {
    WavFontStore(window, WvFontRole::kScale, WavFontGet(window, WvFontRole::kText));
  } else if (scale.size < sizeOf(window, WvFontRole::kText)) {
    WavFontStore(window, WvFontRole::kText, scale);
  }

  const int16_t active = window.activeTrace;
  const QString xTitle = active != 0 ? WavScaleXTitle(active) : QString();
  const QString widestX = active != 0 ? WavWidestXText(w) : QString();
  // The order within a round matters: the label band needs the clip's height, and the clip's left
  // edge needs the label band.
  for (;;) {
    WavFontSelect(box, window, WvFontRole::kText);
    WavLayoutVertical(box, w);
    WavLayoutYLabels(box, w);
    WavLayoutHorizontal(w);
    WavFontSelect(box, window, WvFontRole::kText);
    if (layoutFits(box, w, widestX, xTitle)) break;
    const float textSize = sizeOf(window, WvFontRole::kText);
    // The block font gives way first, while it is at least as large as the text. If it goes from 8
    // to 7, text and scale fonts of 8 follow to 7 and the round is repeated.
    if (window.blockWidth > 0 && sizeOf(window, WvFontRole::kBlock) >= textSize &&
        WavFontShrink(box, window, WvFontRole::kBlock)) {
      // false leaves out the fit to the width, which was done before the first round.
      WavFitRightColumn(box, w, false);
      if (sizeOf(window, WvFontRole::kBlock) < textSize)
        WavFontStore(window, WvFontRole::kText, WavFontGet(window, WvFontRole::kBlock));
      if (sizeOf(window, WvFontRole::kBlock) < sizeOf(window, WvFontRole::kScale))
        WavFontStore(window, WvFontRole::kScale, WavFontGet(window, WvFontRole::kBlock));
      continue;
    }
    if (sizeOf(window, WvFontRole::kScale) >= textSize && WavFontShrink(box, window, WvFontRole::kScale)) {
      WavFontStore(window, WvFontRole::kText, WavFontGet(window, WvFontRole::kScale));
      continue;
    }
    if (WavFontShrink(box, window, WvFontRole::kText)) {
      WavFontStore(window, WvFontRole::kScale, WavFontGet(window, WvFontRole::kText));
      continue;
    }
    // No font can shrink further, so the layout is kept although it does not fit.
    break;
  }
  WavPlaceRightColumn(box, w);
}

void WavGraphRectFromClip(int16_t w) {
  WvWindow& window = win(w);
  window.graphRect = window.clipRect;
  const WvTrace* tr = WavTrace(window.activeTrace);
  if (tr == nullptr || tr->allPoints == 0) return;
  const double span = WavWindowXSpan(w);
  const double grid = WavWindowDivisions(w, true) * tr->xPerDiv;
  // The grid takes its share of the clip width: with a clip 500 wide, a span of 10 and a grid of
  // 8, the right edge moves in by 2 * 500 / 10 = 100.
  if (span > grid && span > 0) {
    const double width = window.clipRect.right - window.clipRect.left;
    window.graphRect.right = rnd(window.clipRect.right - (span - grid) * width / span);
  }
}

}  // namespace zk
