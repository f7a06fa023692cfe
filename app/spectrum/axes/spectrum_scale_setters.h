// What the user changes of a spectrum's axes (the scale dialog, the type
// switch): each setter refuses a value outside its limits, leaves a value
// the window already shows, or stores it and makes it the default of new
// spectrum windows; with `redraw` a change redraws the window with a new
// layout. Only a new fundamental computes the spectrum again.
#pragma once

#include <cstdint>

#include "zksignal.h"

namespace zk::spectrum {

inline constexpr int16_t kSpChanged = 0;
inline constexpr int16_t kSpUnchanged = 1;
inline constexpr int16_t kSpRefused = 2;

int16_t FftScaleSetXScale(int16_t value, SpSettings& s, bool redraw);
int16_t FftScaleSetYScale(int16_t value, SpSettings& s, bool redraw);
// The top of the current Y type: 0 (automatic) or within its bounds.
int16_t FftScaleSetYMax(double value, SpSettings& s, const SpData& d, bool redraw);
// All lines (0) or only harmonics (1); placed cursors keep their frequency.
int16_t FftScaleSetType(int16_t value, SpSettings& s, const SpData& d, SpView& v, bool redraw);

// 0 returns to the automatic value without any test.
int16_t FftScaleSetFirstBar(int32_t bar, SpSettings& s, const SpData& d, bool redraw);
int16_t FftScaleSetLastBar(int32_t bar, SpSettings& s, const SpData& d, bool redraw);
int16_t FftScaleSetFirstFrequency(double f, SpSettings& s, const SpData& d, bool redraw);
int16_t FftScaleSetLastFrequency(double f, SpSettings& s, const SpData& d, bool redraw);
// 0 detects the fundamental; up to half the sample rate. A change computes
// the spectrum again and leaves its new status in `d` for the caller.
int16_t FftScaleSetFundamental(double f, SpSettings& s, SpData& d, bool redraw);

}  // namespace zk::spectrum
