/*
 * Fits nominal lengths to the output by handing its bottom or right edge, with the window's base
 * graph height or width, to the shared waveform scaling.
 */
#include "spectrum/calc/paint_lengths.h"

#include "waveform/waveform_access.h"
#include "windows/table/window_table.h"

namespace zk::spectrum {

int32_t FftScaleYPixels(const SpView& view, int32_t n) {
  return WavScaleLength(n, view.outputRect.bottom, WindowBaseGraphHeight(view.window));
}

int32_t FftScaleXPixels(const SpView& view, int32_t n) {
  return WavScaleLength(n, view.outputRect.right, WindowBaseGraphWidth(view.window));
}

int32_t FftFitFactor(const SpView& view) { return WavFitFactor(view.graphRect, 40, 30); }

}  // namespace zk::spectrum
