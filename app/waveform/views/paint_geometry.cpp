/*
 * Shrinks layout lengths by the ratio of output edge to base size and derives row and margin
 * heights from the font now in the box. Callers must select the font before asking for a line, row
 * or margin.
 */
#include "waveform/views/paint_geometry.h"

#include <algorithm>
#include <cmath>

#include "waveform/data/waveform_store.h"
#include "windows/drawing/picture_ops.h"
#include "windows/table/window_table.h"

namespace zk {

int32_t WavScaleLength(int32_t n, int32_t outputEdge, int32_t base) {
  if (base <= 0) return n;
  // The 64-bit product cannot overflow, and the division truncates: n = 7 at edge 300 with base
  // 400 gives 2100 / 400 = 5.
  const int64_t v = int64_t{n} * outputEdge / base;
  // max(n, 1) keeps the clamp's bounds in order, so n = 0 gives 1.
  return static_cast<int32_t>(std::clamp<int64_t>(v, 1, std::max(n, 1)));
}

int32_t WavScaleYPixels(int16_t w, int32_t n) {
  const WvWindow* win = WavWindow(w);
  return win ? WavScaleLength(n, win->outputRect.bottom, WindowBaseGraphHeight(w)) : n;
}

int32_t WavScaleXPixels(int16_t w, int32_t n) {
  const WvWindow* win = WavWindow(w);
  return win ? WavScaleLength(n, win->outputRect.right, WindowBaseGraphWidth(w)) : n;
}

int32_t WavFitFactor(const GraphRect& graph, int32_t a, int32_t b) {
  // a and b must not be 0. A graph of 500 by 320 with a = 100 and b = 80 gives min(5, 4) = 4.
  return std::max(1, std::min((graph.right - graph.left) / a, (graph.bottom - graph.top) / b));
}

int32_t WavLineHeight(PictureBox& box) { return PbTextHeight(box, QStringLiteral("0")); }

int32_t WavHalfLine(PictureBox& box) { return (WavLineHeight(box) + 1) / 2; }

int32_t WavTextRowY(PictureBox& box, int16_t w, int32_t n, int32_t k) {
  return n * WavLineHeight(box) + WavHalfLine(box) + k * WavScaleYPixels(w, 2) + WavScaleYPixels(w, 2);
}

int32_t WavTextMargin(PictureBox& box, int16_t w) {
  return std::max(WavLineHeight(box) / 2 + 2, WavScaleYPixels(w, 7));
}

}  // namespace zk
