/*
 * Finds fonts and plot rectangle by trial: measure, compare, lower one font, repeat.
 * FftLayoutFonts first fits the title font to the height, then the right column in the block font,
 * and last the widths; each stage builds on the fonts and rectangles the one before left in the
 * view. Measuring depends on the target's current font, which many helpers change, so the wanted
 * font is selected again before it is used.
 */
#include "spectrum/views/spectrum_layout.h"

#include <algorithm>

#include "spectrum/axes/spectrum_axis_labels.h"
#include "spectrum/axes/spectrum_axis_titles.h"
#include "spectrum/axes/spectrum_bars.h"
#include "spectrum/axes/spectrum_value_texts.h"
#include "spectrum/axes/spectrum_y_scale.h"
#include "spectrum/calc/paint_lengths.h"
#include "spectrum/views/right_column.h"
#include "spectrum/views/status_lines.h"
#include "waveform/waveform_access.h"
#include "windows/drawing/picture_fonts.h"
#include "windows/drawing/picture_ops.h"

namespace zk::spectrum {
namespace {

constexpr int32_t kSmallestPlot = 10;
// Y title extents: across the plot's left edge, along its height.
constexpr int16_t kAcross = -1;
constexpr int16_t kAlong = 0;

// Leaves this font selected in the target, so a caller that measures afterwards must select its
// own.
int32_t heightIn(PictureBox& target, const WvFont& font) {
  WavFontUse(target, font);
  return WavLineHeight(target);
}

// A font record takes another's name and size.
void copyFont(WvFont& to, const WvFont& from) { WavFontKeep(to, WavFontOf(from)); }

bool statusFitsHeight(PictureBox& target, const SpData& data, int32_t h) {
  if (data.status == SP_STATUS_VALID) return true;
  const QStringList lines = FftStatusLines(data.status);
  // The message lines must leave at least one text line's height of the plot free.
  return h - PbTextHeight(target, QStringLiteral(" ")) >= PbTextHeightSum(target, lines);
}

bool titleFontFits(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data) {
  const int32_t h = view.graphRect.bottom - view.graphRect.top;
  if (FftScaleYTitleExtent(target, view, settings, data, kAlong) > h) return false;
  WavFontUse(target, view.titleFont);
  if (!statusFitsHeight(target, data, h)) return false;
  // The plot has to keep three quarters of the output's height: at least 300 of 400 pixels.
  return h >= (view.outputRect.bottom - view.outputRect.top) * 3 / 4;
}

bool widthFits(PictureBox& target, const SpView& view, const SpSettings& settings, const SpData& data,
               const QString& xTitle) {
  const int32_t w = view.graphRect.right - view.graphRect.left;
  // Few bars make do with a narrower plot: 4 shown bars need an eighth of the output's width, 10
  // or more need half.
  const int32_t share = std::max(12 - settings.shownBars, 2);
  if (w < (view.outputRect.right - view.outputRect.left) / share) return false;
  WavFontUse(target, view.titleFont);
  if (PbTextWidth(target, xTitle) > w) return false;
  if (PbTextWidth(target, WvText(settings.title)) > w) return false;
  if (data.status == SP_STATUS_VALID) return true;
  return w - PbTextWidth(target, QStringLiteral("  ")) >= PbTextWidthMax(target, FftStatusLines(data.status));
}

// One font lowered for the next pass: the block font while it is the
// largest, then the Y label font, then the title font.
bool lowerOneFont(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data) {
  const int32_t block = heightIn(target, view.blockFont);
  const int32_t title = heightIn(target, view.titleFont);
  const int32_t yLabel = heightIn(target, view.yLabelFont);
  if (view.columnWidth != 0 && block > title && block > yLabel) {
    if (!WavFontLower(target, view.blockFont)) return false;
    // A lower block font changes the column's width, which FftLayoutHorizontal reads on the next
    // pass, so the column is fitted again at once.
    FftFitRightColumn(target, view, settings, data);
    return true;
  }
  // When both are equally high the title font is the one lowered.
  if (yLabel > title) return WavFontLower(target, view.yLabelFont);
  return WavFontLower(target, view.titleFont);
}

}  // namespace

void FftLayoutVertical(PictureBox& target, SpView& view) {
  const int32_t a = heightIn(target, view.titleFont);
  const int32_t b = heightIn(target, view.xLabelFont);
  GraphRect& g = view.graphRect;
  const GraphRect& out = view.outputRect;
  g.top = out.top + FftScaleYPixels(view, 5) + FftScaleYPixels(view, 3) + a;
  // With an output from 0 to 400, gaps of 5 and 3, a title of 16 and X labels of 12, top is 24 and
  // bottom 400 - 10 - 3 - 12 - 16 = 359. The height of 335 is odd, so bottom becomes 360.
  g.bottom = out.bottom - 2 * FftScaleYPixels(view, 5) - FftScaleYPixels(view, 3) - b - a;
  g.bottom = std::max(g.bottom, g.top + kSmallestPlot);
  if ((g.bottom - g.top) % 2 != 0) ++g.bottom;
}

void FftLayoutHorizontal(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data) {
  const int32_t e = FftScaleYTitleExtent(target, view, settings, data, kAcross);
  GraphRect& g = view.graphRect;
  const GraphRect& out = view.outputRect;
  g.left = out.left + view.yLabelWidth + FftScaleXPixels(view, 3) + 2 + e + FftScaleXPixels(view, 5);
  g.right = out.right - FftScaleXPixels(view, 3);
  // Needs the width left by FftFitRightColumn; without a column the plot takes over its space.
  if (view.columnWidth != 0) g.right -= view.columnWidth + FftScaleXPixels(view, 5);
  g.right = std::max(g.right, g.left + kSmallestPlot);
}

void FftLayoutFonts(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data) {
  PbFontDefault(target);
  for (;;) {
    PbFont current;
    // The target's current font carries the state of this loop: it becomes the title font, and the
    // X label font is copied from that.
    PbFontSave(target, current);
    WavFontKeep(view.titleFont, current);
    copyFont(view.xLabelFont, view.titleFont);
    FftLayoutVertical(target, view);
    const bool fits = titleFontFits(target, view, settings, data);
    // The checks above may have selected other fonts, and PbUseLadderFont has to step from the
    // title font.
    WavFontUse(target, view.titleFont);
    if (fits || !PbUseLadderFont(target)) break;
  }
  copyFont(view.blockFont, view.titleFont);
  FftFitRightColumn(target, view, settings, data);
  // If the column forced the block font below the title font, the title and X labels follow it
  // down, and the vertical layout is redone for their new heights.
  if (heightIn(target, view.blockFont) < heightIn(target, view.titleFont)) {
    copyFont(view.titleFont, view.blockFont);
    copyFont(view.xLabelFont, view.blockFont);
    FftLayoutVertical(target, view);
  }
  FftScaleMeasureYLabels(target, view, settings, data);
  const QString xTitle = FftXAxisTitle(settings, data);
  for (;;) {
    // The X labels are fitted to the width just set, and the vertical layout comes after them
    // because it reads the X label font.
    FftLayoutHorizontal(target, view, settings, data);
    FftScaleFitXLabels(target, view, settings, data);
    FftLayoutVertical(target, view);
    // A font is lowered only after a failed width check. If none can be lowered, the last layout
    // stands although it does not fit.
    if (widthFits(target, view, settings, data, xTitle) || !lowerOneFont(target, view, settings, data)) break;
  }
  // Comes last because it starts from the plot's top, which the loop may still move.
  FftPlaceRightColumn(target, view);
}

}  // namespace zk::spectrum
