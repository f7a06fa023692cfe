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
// The value of a number text at an engineering exponent (a multiple of 3)
// with the digits written: a text whose exponent is one stands as written
// ("-251.7E-03" is -251.7 and -3); any other is moved to the exponent of its
// value's prefix, the point with it ("7.0711E-01" is 707.11 and -3,
// "+12345E-04" +1.2345 and 0, "12E+01" 120 and 0).
SplitValue MetEngineeringSplit(const QString& text);
// A number text's digits with its point moved `places` to the right (left
// for fewer than 0), zeros standing where it moves past them and leading
// zeros dropped: "-500.0" moved -3 is "-0.5000", "9.9999" moved 3 "9999.9".
QString MetMovePoint(const QString& number, int32_t places);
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
