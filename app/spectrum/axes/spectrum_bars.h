// The X axis of a spectrum: which lines are bars (every line, or every P-th:
// the harmonics), a bar's frequency and the bar of a frequency, and the bar
// range shown, from the stored bar numbers or frequencies (0 = automatic).
#pragma once

#include <cstdint>

#include "zksignal.h"

namespace zk::spectrum {

// The largest bar number any range may name.
inline constexpr int32_t kSpMaxBar = 1000000;
// The last bar when neither a last bar nor a last frequency is stored.
inline constexpr int32_t kSpDefaultLastBar = 25;

// Lines div bar step.
int32_t FftScaleBarCount(const SpSettings& s, const SpData& d);
double FftScaleBarFrequency(const SpSettings& s, const SpData& d, int32_t bar);
// The nearest bar (halves to even), at most kSpMaxBar; 1 after a failed
// calculation, kSpMaxBar when it cannot be computed.
int32_t FftScaleBarOfFrequency(const SpSettings& s, const SpData& d, double f);

// The effective range: the stored bar, else the bar of the stored
// frequency, else 1 and 25. The first lies within 1..bar count; the last is
// at least the first and has no upper limit.
int32_t FftScaleFirstBar(const SpSettings& s, const SpData& d);
int32_t FftScaleLastBar(const SpSettings& s, const SpData& d);
// The stored frequency, else that of the effective bar; `clamp` puts the
// first within the spectrum; the last is always clamped.
double FftScaleFirstFrequency(const SpSettings& s, const SpData& d, bool clamp);
double FftScaleLastFrequency(const SpSettings& s, const SpData& d);
// The last frequency at least the clamped first; the first at most that of
// the bar count; both at least that of bar 1.
double FftScaleClampFrequency(const SpSettings& s, const SpData& d, double f, bool forLast);
// The frequency of bar kSpMaxBar.
double FftScaleHighestFrequency(const SpSettings& s, const SpData& d);
// `upper`: at most the bar count; else at least the effective first bar;
// then at least 1.
int32_t FftScaleClampBar(const SpSettings& s, const SpData& d, int32_t bar, bool upper);

// The bars drawn: by frequency or by number as the X scale says, within
// 1..bar count.
int32_t FftScaleFirstShownBar(const SpSettings& s, const SpData& d);
int32_t FftScaleLastShownBar(const SpSettings& s, const SpData& d);
// At least 1.
int32_t FftScaleShownBarCount(const SpSettings& s, const SpData& d);

// The user's fundamental when given, else the detected one.
double FftScaleFundamental(const SpSettings& s, const SpData& d);
// The largest component between the first and last shown bar.
double FftScaleLargestShown(const SpSettings& s, const SpData& d);

}  // namespace zk::spectrum
