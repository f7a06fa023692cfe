// Where the bars of a spectrum window stand in its plot: the edges and
// centres of the displayed bars, and the pixel row of a value on the Y axis.
#pragma once

#include <cstdint>

#include "zksignal.h"

namespace zk::spectrum {

int32_t FftBarEdgeX(int32_t bar, const SpView& view, const SpSettings& settings, const SpData& data);
int32_t FftBarCentreX(int32_t bar, const SpView& view, const SpSettings& settings, const SpData& data);

// The Y axis as the plot shows it: values from `top` at the plot's top to
// `bottom` at its bottom.
struct YAxis {
  double top = 0;
  double bottom = 0;
};
YAxis FftYAxis(const SpSettings& settings, const SpData& data);
int32_t FftValueRow(double value, const YAxis& axis, const SpView& view);
// The value of a bar in Y units, limited to the axis type's bounds,
// relative to `reference` (the largest bar) for percent and dB.
double FftBarValue(int32_t bar, const SpSettings& settings, const SpData& data, double reference);
// The largest magnitude over every available bar.
double FftReference(const SpSettings& settings, const SpData& data);

// The row of the bar's top for its cursor: at the plot's bottom for a value
// below the axis, not limited at the top.
int32_t FftBarTopY(int32_t bar, const SpView& view, const SpSettings& settings, const SpData& data);

}  // namespace zk::spectrum
