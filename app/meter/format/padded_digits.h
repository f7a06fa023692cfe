// The digits of a value laid out around the decimal point with room to
// spare on the left, and the windows the display takes from that text.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

struct PaddedDigits {
  QString text;
  int32_t point = 0;  // position of the "." counted from 1
};

// `digits` shifted by n decimal places, at least five zeros in front and,
// for n >= 0, three decimals behind the point.
PaddedDigits MetPadDigits(const QString& digits, int32_t n);
// `length` characters from position `start` (counted from 1); what lies
// outside the text is left out.
QString MetWindow(const QString& text, int32_t start, int32_t length);
// Leading zeros become blanks, except a zero directly before the point or
// the last.
QString MetBlankLeadingZeros(const QString& text);

}  // namespace zk
