/*
 * Measures, fits and draws the texts around a spectrum's plot. The measuring functions store label
 * fonts and sizes in the SpView, and the drawing functions read them there, so measuring has to
 * come first. Both measurements start from titleFont, and the X fit also needs graphRect and
 * shownBars. The Y labels share a right edge derived from yLabelWidth, and the Y title fills the
 * band between it and the plot.
 */
#include "spectrum/axes/spectrum_axis_labels.h"

#include <algorithm>
#include <cmath>

#include "spectrum/axes/spectrum_axis_titles.h"
#include "spectrum/axes/spectrum_bars.h"
#include "spectrum/axes/spectrum_value_texts.h"
#include "spectrum/axes/spectrum_y_scale.h"
#include "spectrum/calc/frequency_format.h"
#include "spectrum/calc/paint_lengths.h"
#include "waveform/waveform_access.h"
#include "windows/drawing/picture_ops.h"

namespace zk::spectrum {
namespace {

bool valid(const SpData& d) { return d.status == SP_STATUS_VALID; }

QString yLabel(double value, const SpSettings& s, const SpData& d) {
  QString unit;
  return FftScaleYValueText(value, s, d, unit, 0);
}

QString xLabel(int32_t bar, const SpSettings& s, const SpData& d, const FrequencyFormat& format) {
  if (s.xScale == SP_X_SCALE_FREQUENCY) return FftFrequencyNumber(format, FftScaleBarFrequency(s, d, bar));
  return FftLongText(bar);
}

int32_t spaced(PictureBox& target, const QString& label) {
  return PbTextWidth(target, QStringLiteral(" ") + label + QStringLiteral(" "));
}

// Where the Y labels end, counted from the output's left edge.
int32_t yLabelsRight(const SpView& v) { return v.outputRect.left + FftScaleXPixels(v, 3) + v.yLabelWidth; }

}  // namespace

// A fitted font larger than the title font is replaced by the title font. The widths are taken
// only once the final font is in use, because they depend on it.
void FftScaleMeasureYLabels(PictureBox& target, SpView& v, const SpSettings& s, const SpData& d) {
  PbFontFitRows(target, v.outputRect.bottom - v.outputRect.top + 1, kSpYDivisions);
  PbFont fitted;
  PbFontSave(target, fitted);
  const PbFont title = WavFontOf(v.titleFont);
  WavFontKeep(v.yLabelFont, fitted.size > title.size ? title : fitted);
  WavFontUse(target, v.yLabelFont);
  v.yLabelWidth = std::max(PbTextWidth(target, yLabel(FftScaleYTop(s, d), s, d)),
                           PbTextWidth(target, yLabel(FftScaleYLowerBound(s, d), s, d)));
}

// Tries labels for all shown bars, then half, then a quarter, before lowering the font and
// starting over. With a plot 400 wide and 40 bars, labels 50 wide need 2000, 1000 and 500, so the
// font goes down; at 40 wide, 10 labels need 400 and fit. When the font cannot be lowered, the
// last one stays even if the labels are too wide.
void FftScaleFitXLabels(PictureBox& target, SpView& v, const SpSettings& s, const SpData& d) {
  WavFontKeep(v.xLabelFont, WavFontOf(v.titleFont));
  WavFontUse(target, v.xLabelFont);
  QString unit;
  const QString last = FftScaleXValueText(FftScaleLastShownBar(s, d), s, d, unit);
  const int32_t plotWidth = v.graphRect.right - v.graphRect.left;
  const int32_t shown = std::max(1, s.shownBars);
  int32_t width = spaced(target, last);
  int32_t labels = shown;
  int tries = 2;
  // Each pass halves the labels or lowers the font, and the ladder ends.
  while (int64_t(width) * labels > plotWidth) {
    if (tries > 0 && labels >= 2) {
      --tries;
      labels /= 2;
    } else if (WavFontLower(target, v.xLabelFont)) {
      tries = 2;
      labels = shown;
      width = spaced(target, last);
    } else {
      break;
    }
  }
  v.xLabelHeight = PbTextHeight(target, QString());
}

int32_t FftScaleYTitleExtent(PictureBox& target, const SpView& v, const SpSettings& s, const SpData& d,
                             int16_t direction) {
  WavFontUse(target, v.titleFont);
  const QString title = FftScaleYAxisTitle(s, d);
  const int32_t height = PbTextHeight(target, title);
  const int32_t width = PbTextWidth(target, title);
  // The height counts for a horizontal title with direction 0 or a vertical one with another
  // direction; otherwise the width.
  const bool across = (direction == 0) == (s.vertYLabel == 0);
  return across ? height : width;
}

void FftScaleDrawYLabels(PictureBox& target, const SpView& v, const SpSettings& s, const SpData& d) {
  if (!valid(d)) return;
  WavFontUse(target, v.yLabelFont);
  const double low = FftScaleYLowerBound(s, d);
  const double top = FftScaleYTop(s, d);
  const int32_t height = v.graphRect.bottom - v.graphRect.top;
  const int32_t right = yLabelsRight(v);
  for (int32_t i = 0; i <= kSpYDivisions; ++i) {
    // Row 0 is the top value: from 0 to 50 in 10 divisions, row 3 gets 7 / 10 * 50 = 35.
    const double value = low + double(kSpYDivisions - i) / kSpYDivisions * (top - low);
    const QString text = yLabel(value, s, d);
    const int32_t y = i * height / kSpYDivisions + v.graphRect.top - PbTextHeight(target, text) / 2;
    PbTextOutColor(target, right - PbTextWidth(target, text), y, text, static_cast<uint32_t>(v.colText));
  }
}

void FftScaleDrawXLabels(PictureBox& target, const SpView& v, const SpSettings& s, const SpData& d) {
  if (!valid(d)) return;
  WavFontUse(target, v.xLabelFont);
  const FrequencyFormat format = FftFrequencyFormat(d);
  const int32_t first = FftScaleFirstShownBar(s, d);
  const int32_t count = std::max(1, s.shownBars);
  const int32_t plotWidth = v.graphRect.right - v.graphRect.left;
  const int32_t width = spaced(target, xLabel(first + count - 1, s, d, format));
  // Grows until the labels fit: 25 bars, width 40 and plot 400 give 1000, 480, then 8 * 40 = 320,
  // so step 3.
  int32_t step = 1;
  while (step < count && int64_t(count / step) * width >= plotWidth) ++step;
  const int32_t y = v.graphRect.bottom + FftScaleYPixels(v, 5);
  for (int32_t f = 0; f < count; f += step) {
    const QString text = xLabel(first + f, s, d, format);
    const int32_t g = PbTextWidth(target, text);
    // Centres the text on its bar's slot: with a plot 400 wide and 25 bars, f = 3 is centred 3.5 *
    // 16 = 56 from the left.
    const auto x =
        static_cast<int32_t>(std::lround((f + 0.5) * plotWidth / count + v.graphRect.left - g / 2));
    // Later labels are centred further right, so the first one reaching the output's edge ends the
    // row.
    if (x + g >= v.outputRect.right) break;
    PbTextOutColor(target, x, y, text, static_cast<uint32_t>(v.colText));
  }
}

void FftScaleDrawYTitle(PictureBox& target, const SpView& v, const SpSettings& s, const SpData& d) {
  const int32_t x0 = yLabelsRight(v) + 2;
  const PbRect band{x0, v.graphRect.top, v.graphRect.left - 1, v.graphRect.bottom};
  if (band.right < band.left || band.bottom < band.top) return;
  PbValueBox(target, band, FftScaleYAxisTitle(s, d), x0, static_cast<uint32_t>(v.colBg),
             static_cast<uint32_t>(v.colText), WavFontOf(v.titleFont), s.vertYLabel != 0);
}

}  // namespace zk::spectrum
