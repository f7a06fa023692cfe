/*
 * Turns Y values and frequencies of a spectrum into text, and frequencies back into numbers.
 * Amplitudes take their prefix from the largest component, so the texts of one window can be
 * compared directly. The texts also feed calculations: the search for the top of the Y axis reads
 * labels back, and the frequency setters store what FftScaleRoundFrequency reads from its own
 * text. Changing digits or prefixes here therefore changes axis tops and stored frequencies as
 * well.
 */
#include "spectrum/axes/spectrum_value_texts.h"

#include "services/core/general/numeric.h"
#include "services/core/strings/value_text.h"
#include "services/core/texts/lang.h"
#include "spectrum/axes/spectrum_bars.h"
#include "spectrum/calc/frequency_format.h"
#include "spectrum/calc/spectrum_reads.h"
#include "waveform/waveform_access.h"

namespace zk::spectrum {
namespace {

constexpr TextId kPercent = 16810;
constexpr TextId kPeak = 16811;
constexpr TextId kRms = 16812;
constexpr TextId kDecibel = 16813;
constexpr TextId kHertz = 16422;

bool valid(const SpData& d) { return d.status == SP_STATUS_VALID; }

// Starts at bar 1, so the DC line does not set the prefix, and covers all bars, not just the shown
// ones, so zooming leaves the prefix alone.
double largestOfAll(const SpSettings& s, const SpData& d) {
  return FftMaxMagnitude(s, d, 1, FftScaleBarCount(s, d));
}

}  // namespace

QString FftScaleAmplitudeText(double v, const SpSettings& s, const SpData& d, QString& unit) {
  unit.clear();
  if (!valid(d)) return {};
  const int16_t e = GeneralEngExponent(largestOfAll(s, d));
  return StringsFormatValue(v, d.record.yLeadExp, e, WvText(s.yUnit), unit);
}

QString FftScaleUnitText(double v, const SpSettings& s, const SpData&) {
  const int16_t e = GeneralEngExponent(v);
  QString unit;
  // The number is dropped; the call is made for the unit text alone.
  StringsFormatValue(v, e, e, WvText(s.yUnit), unit);
  return unit;
}

QString FftScaleDefaultYTitle(const SpSettings& s, const SpData& d) {
  switch (s.yScale) {
    case SP_Y_SCALE_PERCENT:
      return LangText(kPercent);
    case SP_Y_SCALE_DB:
      return LangText(kDecibel);
    default: {
      // Without a valid spectrum there is no largest component to choose a prefix from, so the
      // bare Y unit is used.
      const QString unit = valid(d) ? FftScaleUnitText(largestOfAll(s, d), s, d) : WvText(s.yUnit);
      return unit + LangText(s.yScale == SP_Y_SCALE_RMS ? kRms : kPeak);
    }
  }
}

QString FftScaleYValueText(double y, const SpSettings& s, const SpData& d, QString& unit, int16_t lastDigit) {
  if (s.yScale == SP_Y_SCALE_RMS || s.yScale == SP_Y_SCALE_AMPLITUDE) {
    QString ignored;
    const QString number = FftScaleAmplitudeText(y, s, d, ignored);
    unit = FftScaleDefaultYTitle(s, d);
    return number;
  }
  unit = LangText(s.yScale == SP_Y_SCALE_DB ? kDecibel : kPercent);
  if (!valid(d)) return {};
  QString ignored;
  return StringsFormatValue(y, lastDigit, 0, QString(), ignored);
}

QString FftScaleFrequencyText(double f, const SpData& d, QString& unit, bool blankOnError) {
  const FrequencyFormat format = FftFrequencyFormat(d);
  unit = FftFrequencyUnit(format);
  if (blankOnError && !valid(d)) return {};
  return FftFrequencyNumber(format, f);
}

double FftScaleRoundFrequency(double f, const SpData& d) {
  QString unit;
  // The text is wanted even after a failed calculation, hence no blanking. With a bin spacing of 5
  // and a fundamental of 50 the format has exponent 0 and 2 decimals, so 50.004 becomes "50.00"
  // and reads back as 50. A text that cannot be read leaves f unrounded.
  const QString text = FftScaleFrequencyText(f, d, unit, false);
  double value = 0;
  return StringsParseValue(text + unit, value, LangText(kHertz), false) ? value : f;
}

}  // namespace zk::spectrum
