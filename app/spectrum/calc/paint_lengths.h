// The nominal pixel lengths of a spectrum window's layout, given for the
// window's base graph size on screen and scaled down (never up) to the
// output at hand, so margins shrink in a small window or a preview.
#pragma once

#include <cstdint>

#include "zksignal.h"

namespace zk::spectrum {

// n pixels vertically: min(n, max(1, n × output bottom div base height)).
int32_t FftScaleYPixels(const SpView& view, int32_t n);
// n pixels horizontally, by output right and base width.
int32_t FftScaleXPixels(const SpView& view, int32_t n);
// Half-size of a cursor's cross: max(1, min(plot width div 40, plot height
// div 30)).
int32_t FftFitFactor(const SpView& view);

}  // namespace zk::spectrum
