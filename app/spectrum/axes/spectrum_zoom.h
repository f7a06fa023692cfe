// Zoom of a spectrum window by bar ranges: in halves the shown range and
// records the stored one (up to 10 deep), out goes one step back or, with
// nothing recorded, doubles the range; reset goes back to the first.
#pragma once

#include <cstdint>

namespace zk::spectrum {

inline constexpr int16_t kSpZoomDepth = 10;

void FftScaleZoom(int16_t w, bool in);
void FftScaleZoomOut(int16_t w, bool all);
bool FftScaleCanZoomIn(int16_t w);
bool FftScaleCanZoomOut(int16_t w);
bool FftScaleIsZoomed(int16_t w);
// Stores the range (nothing when last is 0 or neither bar changes), records
// the former one with `push`, redraws with layout.
void FftScaleApplyBarRange(int16_t w, int32_t first, int32_t last, bool push);

}  // namespace zk::spectrum
