// Values of a spectrum as text: Y values in the axis unit, amplitudes with
// the prefix of the largest component, frequencies in the format all
// frequency texts of a window share, and the default Y title. After a failed calculation the value texts are
// empty.
#pragma once

#include <QString>
#include <cstdint>

#include "zksignal.h"

namespace zk::spectrum {

// The Y value y in the axis unit; `unit` takes the unit text. Percent and dB
// end at 10^lastDigit.
QString FftScaleYValueText(double y, const SpSettings& s, const SpData& d, QString& unit, int16_t lastDigit);
// An RMS or amplitude value with the prefix of the largest component.
QString FftScaleAmplitudeText(double v, const SpSettings& s, const SpData& d, QString& unit);
// The prefix of v's own exponent and the record's Y unit.
QString FftScaleUnitText(double v, const SpSettings& s, const SpData& d);
// "%", "dB", or the Y unit with "rms" or the amplitude suffix.
QString FftScaleDefaultYTitle(const SpSettings& s, const SpData& d);

// f in the format every frequency text of the window shares; `unit` takes the prefix and "Hz". Empty with
// `blankOnError` after a failed calculation.
QString FftScaleFrequencyText(double f, const SpData& d, QString& unit, bool blankOnError);
// f rounded to the digits its text shows.
double FftScaleRoundFrequency(double f, const SpData& d);

}  // namespace zk::spectrum
