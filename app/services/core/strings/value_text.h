// Measured values as text: SI prefixes, numbers in the user's notation and in
// the fixed "." notation, values with sign, prefix and unit (and for seconds
// clock times and time words), and the decimal exponent of a number text.
// Separators are the user's (locale/locale_values.h); prefix and unit words
// come from the text table. Parsers report failure by their result and raise
// nothing.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace zk {

// Exponent of the SI prefix that `text` begins with: "a" -18, "f" -15,
// "p" -12, "n" -9, "u" or "µ" -6, "m" -3, "k" or "K" 3, "M" 6, "G" 9, "T" 12;
// 0 for anything else (there is no letter for 15 here).
int16_t StringsPrefixExponent(QStringView text);
// The exponents of the smallest and the largest prefix the program writes
// ("a" and "P"): a value needs one of them, or none, to be shown.
inline constexpr int16_t kSmallestPrefixExponent = -18;
inline constexpr int16_t kLargestPrefixExponent = 15;
// The prefix text of an exponent -18 to 15 in steps of 3; empty for 0, "?"
// for any other exponent.
QString StringsPrefixText(int16_t exponent);

// A number in the user's notation (thousands separators dropped, the user's
// decimal separator). False and 0 when the number does not fit a double.
bool StringsToDouble(const QString& text, double& value);
// A number in the fixed notation ("," dropped, "." as the decimal point).
bool StringsToDoubleDot(const QString& text, double& value);

// Decimal exponent of a significant digit (1 to 9) of a number text in "."
// notation, with an optional exponent part: mode 0 the first, mode 1 the first
// with a negative exponent (else the last), other modes the last. Without such
// a digit, the exponent of the text's last character.
int16_t StringsDigitExponent(const QString& text, int16_t mode);

// A value typed by the user: sign, digits with thousands separators, decimal
// separator, prefix and unit. A unit read must equal a non-empty
// `expectedUnit`. With `expectedUnit` "s" and `allowTime`, clock times
// ("1:02:03"), the words for hours, days and weeks and a lone "m" for minutes
// are understood. `value` is set only on success.
bool StringsParseValue(const QString& text, double& value, const QString& expectedUnit, bool allowTime);

// Whether values in the unit take a prefix: not without a unit, nor in the
// units of ratios, levels, percentages, degrees, turns and hours (dB, %,
// PF, THD, RPM, h and their like), which stand as they are.
bool StringsUnitTakesPrefix(const QString& unit);

// The number text of `value` shown at engineering exponent `engExponent` with
// its last digit at 10^`resolutionExponent`; `prefixAndUnit` receives the
// prefix and the unit. Units that never take a prefix (and no unit) are shown
// at exponent 0.
QString StringsFormatValue(double value, int16_t resolutionExponent, int16_t engExponent, const QString& unit,
                           QString& prefixAndUnit);

// value × 10^exponent, dividing for negative exponents so that 5 × 10^-3 is
// the double nearest 0.005.
double scaleByPowerOfTen(double value, int exponent);

}  // namespace zk
