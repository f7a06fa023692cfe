// A value text taken apart: mantissa and exponent, the exponent of its last
// significant digit, and the resolution it was sent with.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

struct SplitValue {
  QString mantissa;
  int32_t exponent = 0;
};

// The mantissa before an "E" that follows the first character and the
// exponent after it (bounded); a text without one is all mantissa. While a
// script's command runs the value is wanted plain: its number written back
// and exponent 0.
SplitValue MetSplitExponent(const QString& text, bool scriptCommand);
// A number as plain text, without the process locale.
QString MetWrittenNumber(double value);
// The exponent after "E", raised to the smallest the display format shows
// and never below -18 nor above 18; -18 for a text without "E", a special
// value or zero.
int16_t MetDigitExponent(const QString& text, int16_t displayFormat);
// "1E" and the decimal exponent of the last digit of a text with a decimal
// point; a text without one is returned as it stands.
QString MetResolutionText(const QString& text);

}  // namespace zk
