// A measured value as a number text in scientific notation, rounded to the
// resolution it was measured with (zkbase's GenDataFormat): the form tables
// and scripts read.
#pragma once

#include <QChar>
#include <QString>
#include <cstdint>

namespace zk {

// `value` rounded to a multiple of 10^exponent, "d.dddE+xx", with
// `decimalSep` as the decimal character; at most `room` characters (1 to
// 127).
QString StringsDataFormat(double value, int16_t exponent, QChar decimalSep, int16_t room);

}  // namespace zk
