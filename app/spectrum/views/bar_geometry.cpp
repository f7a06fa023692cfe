/*
 * Turns bar numbers and values into pixels of the plot rectangle. Across, a bar ends where the
 * next one begins, so edges and centres come from one formula; down, a magnitude is converted to Y
 * units first and then placed on a linear axis. All input comes in as arguments and nothing is
 * kept between calls.
 */
#include "spectrum/views/bar_geometry.h"

#include <cmath>

#include "spectrum/axes/spectrum_axis_labels.h"
#include "spectrum/axes/spectrum_axis_titles.h"
#include "spectrum/axes/spectrum_bars.h"
#include "spectrum/axes/spectrum_value_texts.h"
#include "spectrum/axes/spectrum_y_scale.h"
#include "spectrum/calc/spectrum_reads.h"

namespace zk::spectrum {

// With the plot from 10 to 510, 5 bars shown and bar 1 first, bar 2 starts at 10 + 500 * 1 / 5 =
// 110. Bars outside the shown range get positions outside the plot.
int32_t FftBarEdgeX(int32_t bar, const SpView& view, const SpSettings& settings, const SpData& data) {
  const GraphRect& g = view.graphRect;
  // A count of 0 or less is taken as 1, which keeps the division below valid.
  const int64_t count = settings.shownBars > 0 ? settings.shownBars : 1;
  // Wide plots times a million bars do not fit 32 bits.
  const int64_t offset =
      int64_t{g.right - g.left} * (int64_t{bar} - FftScaleFirstShownBar(settings, data)) / count;
  return static_cast<int32_t>(g.left + offset);
}

int32_t FftBarCentreX(int32_t bar, const SpView& view, const SpSettings& settings, const SpData& data) {
  return (FftBarEdgeX(bar, view, settings, data) + FftBarEdgeX(bar + 1, view, settings, data)) / 2;
}

YAxis FftYAxis(const SpSettings& settings, const SpData& data) {
  return {FftScaleYTop(settings, data), FftScaleYLowerBound(settings, data)};
}

int32_t FftValueRow(double value, const YAxis& axis, const SpView& view) {
  const GraphRect& g = view.graphRect;
  // For an axis from 100 to 0 on rows 20 to 220, k is -2 and the value 75 lands on row 70. An axis
  // without height puts every value on the top row.
  const double k = axis.bottom == axis.top ? 0 : (g.bottom - g.top) / (axis.bottom - axis.top);
  return static_cast<int32_t>(std::lround((value - axis.top) * k + g.top));
}

double FftReference(const SpSettings& settings, const SpData& data) {
  return FftMaxMagnitude(settings, data, 1, FftScaleBarCount(settings, data));
}

double FftBarValue(int32_t bar, const SpSettings& settings, const SpData& data, double reference) {
  return FftScaleToYUnits(settings, data, FftBarMagnitude(settings, data, bar),
                          FftScaleYLowerBound(settings, data), FftScaleYUpperBound(settings), reference);
}

int32_t FftBarTopY(int32_t bar, const SpView& view, const SpSettings& settings, const SpData& data) {
  const YAxis axis = FftYAxis(settings, data);
  const double v = FftBarValue(bar, settings, data, FftReference(settings, data));
  const int32_t y = FftValueRow(v, axis, view);
  if (y >= view.graphRect.bottom && v < axis.bottom) return view.graphRect.bottom;
  return y;
}

}  // namespace zk::spectrum
