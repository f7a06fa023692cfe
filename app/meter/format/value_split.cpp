/*
 * Takes number texts apart and rewrites them by moving characters, so that the digits the
 * instrument sent, trailing zeros included, survive. MetEngineeringSplit builds on
 * MetSplitExponent for the two parts and on MetMovePoint to shift the point when the exponent is
 * no multiple of 3. A double serves there only to find the size of the value, not to write its
 * digits.
 */
#include "meter/format/value_split.h"

#include <algorithm>
#include <cmath>

#include "meter/data/reading_format.h"
#include "meter/data/value_kinds.h"
#include "meter/data/value_numbers.h"

namespace zk {
namespace {

constexpr int16_t kSmallestExponent = -18;
constexpr int16_t kLargestExponent = 18;
// The resolution text counts the position of "E" as at most this.
constexpr qsizetype kLastExponentPosition = 14;

}  // namespace

// Fifteen significant digits keep 0.1 from showing a binary tail, and upper case makes the
// exponent letter "E", as in "1E+20".
QString MetWrittenNumber(double value) { return QString::number(value, 'g', 15).toUpper(); }

SplitValue MetSplitExponent(const QString& text, bool scriptCommand) {
  if (scriptCommand) return {MetWrittenNumber(MetNumberOf(text)), 0};
  const qsizetype e = text.indexOf(u'E', 1, Qt::CaseInsensitive);
  if (e < 1) return {text, 0};
  return {text.left(e), MetBoundedInteger(QStringView(text).mid(e + 1))};
}

QString MetMovePoint(const QString& number, int32_t places) {
  QString sign;
  QString digits = number.trimmed();
  if (!digits.isEmpty() && (digits[0] == u'+' || digits[0] == u'-')) {
    // The sign comes off first so that zeros put in front land behind it. "-500.0" moved -3 leaves
    // "5000" with the point at 0, giving "-0.5000".
    sign = digits[0];
    digits.remove(0, 1);
  }
  qsizetype point = digits.indexOf(u'.');
  if (point < 0) {
    point = digits.size();
  } else {
    digits.remove(point, 1);
  }
  qsizetype at = point + places;
  if (at > digits.size()) digits += QString(at - digits.size(), u'0');
  // "5" moved -3 puts the point at -2; two zeros in front make it "0.005".
  if (at < 0) {
    digits.prepend(QString(-at, u'0'));
    at = 0;
  }
  QString whole = digits.left(at);
  const QString fraction = digits.mid(at);
  qsizetype zeros = 0;
  while (zeros + 1 < whole.size() && whole[zeros] == u'0') ++zeros;
  whole.remove(0, zeros);
  if (whole.isEmpty()) whole = QStringLiteral("0");
  return sign + whole + (fraction.isEmpty() ? QString() : u'.' + fraction);
}

SplitValue MetEngineeringSplit(const QString& text) {
  const SplitValue split = MetSplitExponent(text, false);
  if (split.exponent % 3 == 0 || !MetIsNumberText(split.mantissa)) return split;
  const double v = std::fabs(MetNumberOf(text));
  // The prefix of the value; a zero takes the one at or below its exponent.
  const int32_t lead = v > 0 && std::isfinite(v) ? int32_t(std::floor(std::log10(v))) : split.exponent;
  // Rounding down matters below 1: lead -1 must give -3, where integer division would give 0.
  // "7.0711E-01" thus moves its point by -1 - (-3) = 2 places to "707.11".
  const int32_t p = 3 * int32_t(std::floor(lead / 3.0));
  return {MetMovePoint(split.mantissa, split.exponent - p), p};
}

int16_t MetDigitExponent(const QString& text, int16_t displayFormat) {
  int32_t e = kSmallestExponent;
  const qsizetype at = text.indexOf(u'E', 0, Qt::CaseInsensitive);
  if (at >= 0 && MetSpecialMark(text) == 0 && MetNumberOf(text) != 0)
    e = MetBoundedInteger(QStringView(text).mid(at + 1));
  // The starting -18 yields to the format's minimum, so a zero or a text without "E" ends at that
  // minimum when it is higher.
  e = std::max<int32_t>(e, MetFormatMinExponent(displayFormat));
  return int16_t(std::clamp<int32_t>(e, kSmallestExponent, kLargestExponent));
}

QString MetResolutionText(const QString& text) {
  const qsizetype point = text.indexOf(u'.');
  if (point < 0) return text;
  const qsizetype e = text.indexOf(u'E', 0, Qt::CaseInsensitive);
  const int32_t exponent = e < 0 ? 0 : MetBoundedInteger(QStringView(text).mid(e + 1));
  // Without an "E" the position just past the text stands in for it. "1.234E-03" has its point at
  // 2 and "E" at 6, so 2 - 3 - 6 + 1 gives "1E-6"; "12.5" gives 3 + 0 - 5 + 1, "1E-1".
  const qsizetype ePosition = e < 0 ? text.size() + 1 : std::min(e + 1, kLastExponentPosition);
  return QStringLiteral("1E") + QString::number(int32_t(point + 1) + exponent - int32_t(ePosition) + 1);
}

}  // namespace zk
