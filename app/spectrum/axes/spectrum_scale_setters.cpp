/*
 * Applies changes to a spectrum's axis settings. A setter tests the limits, compares the value
 * with what the window stores or shows, and only then writes it to the window's settings and the
 * shared defaults, announces it and redraws on request. The tests read the settings as they still
 * stand, so they must come before the write. The bar type and the fundamental take their own path
 * instead of the common template, because cursors must be converted or the spectrum computed
 * before the announcement.
 */
#include "spectrum/axes/spectrum_scale_setters.h"

#include <cmath>

#include "spectrum/axes/spectrum_bars.h"
#include "spectrum/axes/spectrum_value_texts.h"
#include "spectrum/axes/spectrum_y_scale.h"
#include "spectrum/calc/spectrum_reads.h"
#include "spectrum/data/spectrum_defaults.h"
#include "spectrum/data/spectrum_records.h"
#include "spectrum/data/spectrum_store.h"
#include "windows/kinds/kind_dispatch.h"

namespace zk::spectrum {
namespace {

SpSettings& defaults() { return spectrumDefaults().settings; }

// Stores the value in the window and as the default, and redraws.
template <typename T>
int16_t store(T SpSettings::*field, T value, SpSettings& s, bool redraw) {
  // Both copies are written before the announcement, so whatever that triggers reads the new
  // value.
  s.*field = value;
  defaults().*field = value;
  SpAnnounce(s.window, DocumentChange::kView);
  if (redraw) WindowRedraw(s.window, true);
  return kSpChanged;
}

// Each Y type has its own stored top, so switching types leaves the others alone. The mapping must
// match storedTop in spectrum_y_scale.cpp, through which FftScaleYTop reads the value back.
double SpSettings::*topField(int16_t yScale) {
  switch (yScale) {
    case SP_Y_SCALE_DB:
      return &SpSettings::yMaxDb;
    case SP_Y_SCALE_RMS:
      return &SpSettings::yMaxRms;
    case SP_Y_SCALE_AMPLITUDE:
      return &SpSettings::yMaxAmpl;
    default:
      return &SpSettings::yMaxPerc;
  }
}

}  // namespace

int16_t FftScaleSetXScale(int16_t value, SpSettings& s, bool redraw) {
  if (value != SP_X_SCALE_BARS && value != SP_X_SCALE_FREQUENCY) return kSpRefused;
  if (value == s.xScale) return kSpUnchanged;
  return store(&SpSettings::xScale, value, s, redraw);
}

int16_t FftScaleSetYScale(int16_t value, SpSettings& s, bool redraw) {
  if (value < SP_Y_SCALE_PERCENT || value > SP_Y_SCALE_AMPLITUDE) return kSpRefused;
  if (value == s.yScale) return kSpUnchanged;
  return store(&SpSettings::yScale, value, s, redraw);
}

int16_t FftScaleSetYMax(double value, SpSettings& s, const SpData& d, bool redraw) {
  // NaN fails both comparisons and is refused below. 0 passes whatever the bounds are, because it
  // asks for the automatic top.
  const bool inside = value >= FftScaleYLowerBound(s, d) && value <= FftScaleYUpperBound(s);
  if (value != 0 && !inside) return kSpRefused;
  double SpSettings::*field = topField(s.yScale);
  // Asking for the top the axis already shows stores nothing, so an automatic 0 is not replaced by
  // a fixed number.
  if (value == FftScaleYTop(s, d) || value == s.*field) return kSpUnchanged;
  return store(field, value, s, redraw);
}

int16_t FftScaleSetType(int16_t value, SpSettings& s, const SpData& d, SpView& v, bool redraw) {
  if (value != 0 && value != 1) return kSpRefused;
  if (value == s.barType) return kSpUnchanged;
  double frequency[2] = {0, 0};
  const int32_t last = FftScaleLastBar(s, d);
  for (int i = 0; i < 2; ++i) {
    const int32_t g = v.cursor[i].bar;
    if (g >= 1 && g <= last) frequency[i] = FftScaleBarFrequency(s, d, g);
  }
  s.barType = value;
  defaults().barType = value;
  for (int i = 0; i < 2; ++i) {
    // A cursor that was outside 1 to last kept the frequency 0, and its bar stays as it is.
    if (frequency[i] != 0)
      v.cursor[i].bar = FftScaleClampBar(s, d, FftScaleBarOfFrequency(s, d, frequency[i]), true);
  }
  SpAnnounce(s.window, DocumentChange::kView);
  if (redraw) WindowRedraw(s.window, true);
  return kSpChanged;
}

int16_t FftScaleSetFirstBar(int32_t bar, SpSettings& s, const SpData& d, bool redraw) {
  if (bar != 0 && (bar < 0 || bar > FftScaleLastShownBar(s, d))) return kSpRefused;
  // If FftScaleFirstBar gives 1 while firstBar holds 0, asking for 1 keeps the 0 and the bar stays
  // automatic.
  if (bar == s.firstBar || bar == FftScaleFirstBar(s, d)) return kSpUnchanged;
  return store(&SpSettings::firstBar, bar, s, redraw);
}

int16_t FftScaleSetLastBar(int32_t bar, SpSettings& s, const SpData& d, bool redraw) {
  if (bar != 0 && (bar < FftScaleFirstShownBar(s, d) || bar > kSpMaxBar)) return kSpRefused;
  if (bar == s.lastBar || bar == FftScaleLastBar(s, d)) return kSpUnchanged;
  return store(&SpSettings::lastBar, bar, s, redraw);
}

int16_t FftScaleSetFirstFrequency(double f, SpSettings& s, const SpData& d, bool redraw) {
  const double c = FftScaleRoundFrequency(f, d);
  if (f != 0 && (c < 0 || c > FftScaleLastFrequency(s, d))) return kSpRefused;
  if (c == s.firstFreq || c == FftScaleFirstFrequency(s, d, false)) return kSpUnchanged;
  return store(&SpSettings::firstFreq, c, s, redraw);
}

int16_t FftScaleSetLastFrequency(double f, SpSettings& s, const SpData& d, bool redraw) {
  const double c = FftScaleRoundFrequency(f, d);
  // The last frequency may equal the first, but must lie strictly below the highest.
  if (f != 0 && (c < FftScaleFirstFrequency(s, d, false) || c >= FftScaleHighestFrequency(s, d)))
    return kSpRefused;
  if (c == s.lastFreq || c == FftScaleLastFrequency(s, d)) return kSpUnchanged;
  return store(&SpSettings::lastFreq, c, s, redraw);
}

int16_t FftScaleSetFundamental(double f, SpSettings& s, SpData& d, bool redraw) {
  // The negated range also refuses NaN.
  if (!(f >= 0 && f <= FftNyquist(d))) return kSpRefused;
  const double c = FftScaleRoundFrequency(f, d);
  // Only a valid spectrum can count as unchanged; after a failure the same value is calculated
  // again.
  if (d.status == SP_STATUS_VALID &&
      (c == s.userFundamental || c == FftScaleRoundFrequency(FftScaleFundamental(s, d), d)))
    return kSpUnchanged;
  // Stored before the calculation, which takes the user's fundamental from the settings.
  s.userFundamental = c;
  FftCalculate(s, d);
  SpAnnounce(s.window, DocumentChange::kContent);
  if (redraw) WindowRedraw(s.window, true);
  defaults().userFundamental = c;
  return kSpChanged;
}

}  // namespace zk::spectrum
