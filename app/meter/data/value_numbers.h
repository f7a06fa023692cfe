// Numbers in the value texts the instrument sends: read without the process
// locale, never "inf" or "nan", and exponents bounded so that no text from
// the line can ask for a huge layout.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

#include "waveform/data/point_values.h"

namespace zk {

// No prefix lies beyond 10^±18 and no instrument sends digits far beyond
// that; an exponent read is held within these bounds.
inline constexpr int32_t kExponentBound = 9999;
// The most characters a number text may take, blanks around it aside: the
// room each value has in the reading text a script gets. The instrument
// writes a handful of digits; a longer text is no measurement it sent, and
// would make a display longer than any line the panel has room for.
inline constexpr qsizetype kNumberTextRoom = 49;

// The leading number of a text; 0 when there is none or it does not fit a
// double.
double MetNumberOf(QStringView text);
// Whether the whole text, blanks around it aside, is one number (sign,
// digits with an optional point, an optional exponent with digits) of at
// most kNumberTextRoom characters that fits a double. Anything else the
// instrument sends is no measurement.
bool MetIsNumberText(QStringView text);
// The leading whole number of a text (optional sign and digits), held within
// ±kExponentBound; 0 without one.
int32_t MetBoundedInteger(QStringView text);
// Whether a decimal has a digit other than 0 and yet lies below every
// prefix the program writes (under 10^-18): no display shows a digit of it.
bool MetBelowPrefixes(const WavDecimal& d);
// Whether a decimal lies beyond every prefix the program writes (1000 of
// the largest, 10^18, or more): it needs a prefix no display has.
bool MetBeyondPrefixes(const WavDecimal& d);
// -1, 0 or 1 as |a| is below, equal to or above |b|, exactly.
int MetCompareMagnitudes(const WavDecimal& a, const WavDecimal& b);

}  // namespace zk
