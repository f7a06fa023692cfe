/*
 * Translates between bar numbers and frequencies and settles which bars are shown. Everything is
 * computed from the settings and data passed in, and nothing is stored. The bar step is the base
 * of the conversions; the effective first and last values build on them, and the shown range
 * limits those to the bars that exist.
 */
#include "spectrum/axes/spectrum_bars.h"

#include <algorithm>
#include <cmath>

#include "spectrum/calc/spectrum_reads.h"

namespace zk::spectrum {
namespace {

int32_t step(const SpSettings& s, const SpData& d) { return std::max(1, FftBarStep(s, d)); }

// The lower limit is applied last, so a spectrum without bars gives 1, not 0.
int32_t withinSpectrum(const SpSettings& s, const SpData& d, int32_t bar) {
  return std::max(1, std::min(bar, FftScaleBarCount(s, d)));
}

}  // namespace

int32_t FftScaleBarCount(const SpSettings& s, const SpData& d) { return d.lines / step(s, d); }

double FftScaleBarFrequency(const SpSettings& s, const SpData& d, int32_t bar) {
  return double(bar) * step(s, d) * d.binSpacing;
}

int32_t FftScaleBarOfFrequency(const SpSettings& s, const SpData& d, double f) {
  if (d.status != SP_STATUS_VALID) return 1;
  const double n = std::nearbyint(f / (step(s, d) * d.binSpacing));
  // A division by a zero spacing or an overflow names no bar: the largest,
  // which the clamps bring back to the spectrum.
  if (std::isnan(n) || n > kSpMaxBar) return kSpMaxBar;
  // The limit comes before the cast, because converting a double outside the integer's range is
  // undefined.
  return static_cast<int32_t>(std::max(n, -double(kSpMaxBar)));
}

int32_t FftScaleFirstBar(const SpSettings& s, const SpData& d) {
  int32_t bar = s.firstBar;
  if (bar == 0) bar = s.firstFreq != 0 ? FftScaleBarOfFrequency(s, d, s.firstFreq) : 1;
  return withinSpectrum(s, d, bar);
}

int32_t FftScaleLastBar(const SpSettings& s, const SpData& d) {
  int32_t bar = s.lastBar;
  if (bar == 0) bar = s.lastFreq != 0 ? FftScaleBarOfFrequency(s, d, s.lastFreq) : kSpDefaultLastBar;
  // The bar count is not applied here: with 12 bars and nothing stored this gives 25, and
  // FftScaleLastShownBar cuts it to 12.
  return std::max({bar, FftScaleFirstBar(s, d), 1});
}

double FftScaleFirstFrequency(const SpSettings& s, const SpData& d, bool clamp) {
  const double f = s.firstFreq != 0 ? s.firstFreq : FftScaleBarFrequency(s, d, FftScaleFirstBar(s, d));
  return clamp ? FftScaleClampFrequency(s, d, f, false) : f;
}

double FftScaleLastFrequency(const SpSettings& s, const SpData& d) {
  const double f = s.lastFreq != 0 ? s.lastFreq : FftScaleBarFrequency(s, d, FftScaleLastBar(s, d));
  return FftScaleClampFrequency(s, d, f, true);
}

// Limiting the last frequency asks for the clamped first one, which calls back here with forLast
// false; that branch does not ask for the last, so the recursion ends. With a first of 300 within
// the spectrum, a last of 200 becomes 300.
double FftScaleClampFrequency(const SpSettings& s, const SpData& d, double f, bool forLast) {
  if (forLast)
    f = std::max(f, FftScaleFirstFrequency(s, d, true));
  else
    f = std::min(f, FftScaleBarFrequency(s, d, FftScaleBarCount(s, d)));
  return std::max(f, FftScaleBarFrequency(s, d, 1));
}

double FftScaleHighestFrequency(const SpSettings& s, const SpData& d) {
  return FftScaleBarFrequency(s, d, kSpMaxBar);
}

int32_t FftScaleClampBar(const SpSettings& s, const SpData& d, int32_t bar, bool upper) {
  bar = upper ? std::min(bar, FftScaleBarCount(s, d)) : std::max(bar, FftScaleFirstBar(s, d));
  return std::max(bar, 1);
}

// When both a bar and a frequency are stored, the scale decides: the frequency scale goes by the
// stored frequency, the number scale by the stored bar. FftScaleLastShownBar follows the same
// rule.
int32_t FftScaleFirstShownBar(const SpSettings& s, const SpData& d) {
  const int32_t bar = s.xScale == SP_X_SCALE_FREQUENCY
                          ? FftScaleBarOfFrequency(s, d, FftScaleFirstFrequency(s, d, true))
                          : FftScaleFirstBar(s, d);
  return withinSpectrum(s, d, bar);
}

int32_t FftScaleLastShownBar(const SpSettings& s, const SpData& d) {
  const int32_t bar = s.xScale == SP_X_SCALE_FREQUENCY
                          ? FftScaleBarOfFrequency(s, d, FftScaleLastFrequency(s, d))
                          : FftScaleLastBar(s, d);
  return withinSpectrum(s, d, bar);
}

int32_t FftScaleShownBarCount(const SpSettings& s, const SpData& d) {
  // Both ends count: bars 5 to 25 are 21.
  return std::max(1, FftScaleLastShownBar(s, d) - FftScaleFirstShownBar(s, d) + 1);
}

double FftScaleFundamental(const SpSettings& s, const SpData& d) {
  return s.userFundamental != 0 ? s.userFundamental : d.fundamental;
}

double FftScaleLargestShown(const SpSettings& s, const SpData& d) {
  return FftMaxMagnitude(s, d, FftScaleFirstShownBar(s, d), FftScaleLastShownBar(s, d));
}

}  // namespace zk::spectrum
