// The prefix a trace's values read at. A trace whose values fit one range
// reads at one prefix, its Y labels', as every waveform of an instrument
// does: a trend whose largest value lies within 100,000 steps of zero, any
// other trace whose values lie within 100,000 times below its largest (a
// numeric tool's zero written as 1.2E-16 beside 1 V is that zero's
// rounding, and counts as none). In a trace whose values lie farther apart
// (a trend through ranges, a table of 50 Hz beside 5 MHz), a value reads
// at the prefix of the largest value of the trace below a hundred times
// its own, or at its own where that is higher: so it shares a prefix with
// values close above it (0.3 mV beside 1.2345 mV, 0.150 V beside 12 V) and
// never shows more than one zero after its point because of values far
// larger (49.99 Hz beside 5.000 kHz). Only a value's neighbours within a
// hundredfold count, never a chain of them, so the prefix is found from
// the values alone (the written values of a record that keeps them, else
// its levels) and a trace reads alike live, restored and opened from any
// file. axis_texts applies it to every value shown, and to the Y labels
// of such a trace, which read as a value of the axis's size reads among
// its values (never at a prefix above the largest value's).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "zksignal.h"

namespace zk {

// Whether values whose largest magnitude is `largest` and finest step
// `step` fit one range.
bool WavValuesFitOneRange(double largest, double step);

// Whether every value of the record reads at one prefix, its labels': its
// values fit one range, or it holds none.
bool WavValuesReadAtOnePrefix(const WvRecord& rec);

// The engineering exponent `value` reads at in the record; none where its
// values fit one range (they read at its labels' prefix) or it holds no
// value.
std::optional<int16_t> WavPrefixOfValue(const WvRecord& rec, double value);

// The engineering exponent a zero written down to 10^lastDigit reads at in
// a trend through ranges: the unit's own while its last digit lies within four
// places of the point (0.000 V, 0.0000 V), else the prefix that keeps it
// there (0.00 mV); a digit of 10^3 and more at its own prefix.
int16_t WavPrefixOfZero(int16_t lastDigit);

// The widest texts the values of such a record give, for the columns that
// show them: per prefix a value reads at, the largest magnitude read there
// and the last digit of its finest value. Empty where they read at one
// prefix.
struct WavPrefixSample {
  double largest = 0;
  int16_t finest = 0;
  int16_t prefix = 0;
};
std::vector<WavPrefixSample> WavPrefixSamples(const WvRecord& rec);

}  // namespace zk
