// Numbers as text, independent of the process locale: the leading-number rule
// every number read as text follows, and fixed-point formatting with the
// user's decimal separator.
#pragma once

#include <QString>
#include <QStringView>

namespace zk {

// Decimals beyond this are never printed: a resolution read from a record
// could otherwise ask for tens of thousands of zeros.
inline constexpr int kMaxDecimals = 20;

// "0" to "9" only: other scripts' digits are not numbers here.
inline bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Leading-number rule: blanks are skipped; an optional sign, digits, an
// optional "." with digits and an optional exponent ("E" or "e" and a signed
// integer) form the number; reading stops at the first other character; a
// text without a leading number reads as 0. A number too large for a double
// ("1e999") is refused: false and 0. One too small reads as 0.
bool readLeadingNumber(QStringView text, double& value);

// `value` with exactly `decimals` decimals (0 to kMaxDecimals; more are
// capped), the integer part padded with zeros to `minIntegerDigits`, no
// grouping, `decimalSep` as the decimal point: the "0", "00" and "0.000"
// patterns of the program's number texts. A negative value that shows as zero
// loses its sign.
QString formatFixed(double value, int decimals, QChar decimalSep, int minIntegerDigits = 1);

}  // namespace zk
