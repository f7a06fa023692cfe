/*
 * Paints a spectrum window from back to front. FftPaint settles the bar count and titles, redoes
 * the layout when asked, and then draws grid, bars, labels, titles, the two boxes and finally the
 * cursors. Without the layout flag it relies on the rectangles and fonts kept in the view from an
 * earlier paint. The order matters: the grid's frame covers the plot with background, and the
 * cursors invert what is already there. If the data is not valid, status lines take the place of
 * the bars.
 */
#include "spectrum/views/spectrum_paint.h"

#include <algorithm>

#include "spectrum/axes/spectrum_axis_labels.h"
#include "spectrum/axes/spectrum_axis_titles.h"
#include "spectrum/axes/spectrum_bars.h"
#include "spectrum/axes/spectrum_value_texts.h"
#include "spectrum/axes/spectrum_y_scale.h"
#include "spectrum/calc/paint_lengths.h"
#include "spectrum/views/bar_geometry.h"
#include "spectrum/views/cursor_box.h"
#include "spectrum/views/cursor_figure.h"
#include "spectrum/views/cursors.h"
#include "spectrum/views/data_block.h"
#include "spectrum/views/spectrum_layout.h"
#include "spectrum/views/status_lines.h"
#include "waveform/waveform_access.h"
#include "windows/drawing/picture_ops.h"

namespace zk::spectrum {
namespace {

constexpr int32_t kYGridLines = 10;

uint32_t rgb(int32_t c) { return static_cast<uint32_t>(c) & 0xFFFFFF; }

// The text centred over the plot's width at row y, on a band of the
// background colour as high as the text.
void centredOverPlot(PictureBox& target, const SpView& view, const QString& text, int32_t top, int32_t bottom,
                     int32_t y) {
  const GraphRect& g = view.graphRect;
  PbFillRect(target, {g.left, top, g.right, bottom}, rgb(view.colBg));
  // For a plot from 50 to 350 and a text 80 wide, x is 50 + 150 - 40 = 160.
  const int32_t x = g.left + (g.right - g.left) / 2 - PbTextWidth(target, text) / 2;
  PbTextOutColor(target, x, y, text, rgb(view.colText));
}

void drawStatusMessage(PictureBox& target, const SpView& view, const SpData& data) {
  WavFontUse(target, view.titleFont);
  const QStringList lines = FftStatusLines(data.status);
  const GraphRect& g = view.graphRect;
  // The widest line centres the whole group; the lines share one left edge and are not centred
  // singly.
  const int32_t x = (g.left + g.right - PbTextWidthMax(target, lines)) / 2;
  int32_t y = (g.top + g.bottom - PbTextHeightSum(target, lines)) / 2;
  for (const QString& line : lines) {
    PbTextOutColor(target, x, y, line, rgb(view.colText));
    y += PbTextHeight(target, line);
  }
}

}  // namespace

void FftDrawGrid(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data) {
  // The frame below paints over any cursor figure. Were the cursors still marked as drawn, the
  // next erase would invert clean background and leave a figure behind.
  FftForgetCursorImages(view);
  const GraphRect& g = view.graphRect;
  const uint32_t grid = rgb(view.colGrid);
  PbFrameBox(target, {g.left, g.top, g.right, g.bottom}, rgb(view.colBg), grid, grid, QString());
  target.setForeColour(grid);
  if (data.status != SP_STATUS_VALID) return;
  const int32_t width = g.right - g.left;
  const int32_t height = g.bottom - g.top;
  PictureDc dc(target);
  // At least 1, as it is a divisor below, and 64 bits wide so that width * i cannot overflow.
  const int64_t bars = std::max(settings.shownBars, 1);
  // Skips the vertical lines when they would be less than two pixels apart: a plot 300 wide takes
  // them for up to 150 bars.
  if (view.showXGrid != 0 && width >= 2 * bars) {
    for (int64_t i = 0; i <= bars; ++i) {
      // Multiplying before dividing spreads the remainder: a width of 100 with 3 bars gives
      // offsets 0, 33, 66 and 100.
      const int32_t x = static_cast<int32_t>(g.left + width * i / bars);
      dc->moveTo(x, g.top);
      dc->lineTo(x, g.bottom);
    }
  }
  if (view.showYGrid != 0) {
    for (int32_t i = 0; i <= kYGridLines; ++i) {
      const int32_t y = g.top + height * i / kYGridLines;
      dc->moveTo(g.left, y);
      dc->lineTo(g.right, y);
    }
  }
}

void FftDrawBars(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data) {
  if (data.status != SP_STATUS_VALID) {
    drawStatusMessage(target, view, data);
    return;
  }
  const GraphRect& g = view.graphRect;
  const uint32_t colour = rgb(settings.barColour);
  const YAxis axis = FftYAxis(settings, data);
  const double reference = FftReference(settings, data);
  const int32_t first = FftScaleFirstShownBar(settings, data);
  const int32_t stickOut = FftScaleYPixels(view, 4);
  PictureDc dc(target);
  dc->setPen(colour, 1);
  // Each bar's right edge becomes the next one's left edge, so neighbours meet without overlap or
  // rounding gaps.
  int32_t right = FftBarEdgeX(first, view, settings, data);
  for (int32_t n = first; n < first + settings.shownBars; ++n) {
    const int32_t left = right;
    right = FftBarEdgeX(n + 1, view, settings, data);
    const double v = FftBarValue(n, settings, data, reference);
    int32_t y = FftValueRow(v, axis, view);
    // A value above the axis sticks out over the plot's top edge, while one exactly on the top row
    // is moved a pixel down by the next line, so the two can be told apart.
    if (y < g.top) y = g.top - stickOut;
    if (y == g.top) y = g.top + 1;
    // A value under the axis is lifted to the row above the bottom edge; one that reaches the
    // bottom row without being below the axis, such as a value equal to axis.bottom, is skipped by
    // the next line.
    if (y >= g.bottom && v < axis.bottom) y = g.bottom - 1;
    if (y >= g.bottom) continue;
    // Bars under three pixels wide have no room for a gap and become a vertical line at their left
    // edge. A bar from 100 to 108 is filled with bounds 101 and 106, which keeps it apart from its
    // neighbours.
    if (right - left < 3) {
      dc->moveTo(left, g.bottom - 1);
      dc->lineTo(left, y);
    } else {
      dc->fillRect({left + 1, y, right - 2, g.bottom - 1}, colour);
    }
  }
}

void FftDrawGraphTitle(PictureBox& target, SpView& view, const SpSettings& settings) {
  WavFontUse(target, view.titleFont);
  const int32_t y = view.outputRect.top + FftScaleYPixels(view, 3);
  // The band ends above the plot's top edge, so clearing it leaves the frame intact.
  centredOverPlot(target, view, WvText(settings.title), y, view.graphRect.top - FftScaleYPixels(view, 5) - 1,
                  y);
}

void FftDrawXTitle(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data) {
  WavFontUse(target, view.titleFont);
  const QString s = FftXAxisTitle(settings, data);
  // Goes down past the gap, the X labels and a second gap, into the space FftLayoutVertical keeps
  // free below the plot.
  const int32_t y0 =
      view.graphRect.bottom + FftScaleYPixels(view, 5) + view.xLabelHeight + FftScaleYPixels(view, 3);
  centredOverPlot(target, view, s, y0, y0 + PbTextHeight(target, s), y0);
}

void FftPaint(PictureBox& target, SpView& view, SpSettings& settings, SpData& data, bool layout) {
  // Settled first because the layout, the grid and the bars all read it; the minimum of 1 holds
  // even when no bars are available.
  settings.shownBars = std::max(FftScaleShownBarCount(settings, data), 1);
  // Must precede the layout, which measures the graph title and the X title against the plot's
  // width.
  FftPrepareTitles(settings, data);
  if (layout) FftLayoutFonts(target, view, settings, data);
  FftDrawGrid(target, view, settings, data);
  FftDrawBars(target, view, settings, data);
  FftScaleDrawYLabels(target, view, settings, data);
  FftScaleDrawXLabels(target, view, settings, data);
  FftDrawGraphTitle(target, view, settings);
  FftDrawXTitle(target, view, settings, data);
  FftScaleDrawYTitle(target, view, settings, data);
  FftDrawDataBlock(target, view, settings, data);
  // Frame and labels have to be there before FftDrawCursors, which writes the readouts into this
  // box.
  FftDrawCursorBox(target, view, true);
  FftDrawCursors(target, view, settings, data, true);
}

}  // namespace zk::spectrum
