/*
 * Translates between numbers and texts that carry a metric prefix and a unit. Parsing works from
 * left to right through sign, number, prefix and unit, and sets the result only once the whole
 * text has been accepted. Formatting goes the other way: it settles the prefix, scales the value
 * and derives the decimals from the resolution. Both directions take their separators from the
 * locale values and share the power-of-ten scaling. Unit words come from the text table, so
 * matching depends on the texts it returns.
 */
#include "services/core/strings/value_text.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "services/core/locale/locale_values.h"
#include "services/core/strings/number_text.h"
#include "services/core/strings/time_text.h"
#include "services/core/strings/unit_text_ids.h"
#include "services/core/texts/lang.h"

namespace zk {
namespace {

qsizetype skipBlanks(const QString& text, qsizetype i) {
  while (i < text.size() && text[i] == u' ') ++i;
  return i;
}

}  // namespace

bool StringsUnitTakesPrefix(const QString& unit) {
  const QString trimmed = unit.trimmed();
  if (trimmed.isEmpty() || trimmed == u"dBA" || trimmed == u"day") return false;
  // Compared with the table's texts, not with fixed words, so the unit must be spelled as the
  // table gives it.
  return std::none_of(unit_text::kPrefixlessUnits.begin(), unit_text::kPrefixlessUnits.end(),
                      [&](TextId id) { return LangText(id) == trimmed; });
}

double scaleByPowerOfTen(double value, int exponent) {
  // Powers such as 1000 are exact in a double while 0.001 is not, so dividing avoids an extra
  // rounding error.
  if (exponent < 0) return value / std::pow(10.0, -exponent);
  return value * std::pow(10.0, exponent);
}

// Looks at the first character alone and cannot tell a prefix from a unit that starts with the
// same letter; that is left to the caller.
int16_t StringsPrefixExponent(QStringView text) {
  if (text.isEmpty()) return 0;
  switch (text[0].unicode()) {
    case u'a':
      return -18;
    case u'f':
      return -15;
    case u'p':
      return -12;
    case u'n':
      return -9;
    case u'u':
    case u'\u00B5':
      return -6;
    case u'm':
      return -3;
    case u'k':
    case u'K':
      return 3;
    case u'M':
      return 6;
    case u'G':
      return 9;
    case u'T':
      return 12;
    default:
      return 0;
  }
}

QString StringsPrefixText(int16_t exponent) {
  if (exponent == 0) return QString();
  if (exponent < kSmallestPrefixExponent || exponent > kLargestPrefixExponent || exponent % 3 != 0)
    return QStringLiteral("?");
  // The table skips the empty prefix of exponent 0.
  const int first = kSmallestPrefixExponent;
  // Counting from "a" at -18, exponent -3 gives index 5 and exponent 3 gives 21 / 3 - 1 = 6, so
  // the two are neighbours in the table.
  const int index = exponent < 0 ? (exponent - first) / 3 : (exponent - first) / 3 - 1;
  return LangText(unit_text::kFirstPrefix + index);
}

bool StringsToDouble(const QString& text, double& value) {
  const LocaleValues& locale = localeValues();
  QString plain = text;
  // The grouping must go before the decimal separator becomes a point: "1.234,5" turns into
  // "1234,5" and then "1234.5". In the other order the new point would be removed too. When both
  // separators are the same, nothing is removed, as that would lose the decimals.
  if (locale.thousandSep != locale.decimalSep) plain.remove(locale.thousandSep);
  plain.replace(locale.decimalSep, u'.');
  return readLeadingNumber(plain, value);
}

bool StringsToDoubleDot(const QString& text, double& value) {
  QString plain = text;
  // Here the comma is grouping whatever the locale: "1,234.5" reads as 1234.5.
  plain.remove(u',');
  return readLeadingNumber(plain, value);
}

// Gives the power of ten of one non-zero digit. Mode 0 takes the first, mode 1 the first one
// behind the point or else the last, and other modes the last: "12.34" gives 1, -1 and -2.
int16_t StringsDigitExponent(const QString& text, int16_t mode) {
  QString digits = text;
  long long exponent = 0;
  const qsizetype e = digits.indexOf(u'e', 0, Qt::CaseInsensitive);
  if (e >= 0) {
    double parsed = 0;
    // A huge exponent would make the result meaningless anyway; saturate.
    readLeadingNumber(QStringView(digits).mid(e + 1), parsed);
    if (std::isfinite(parsed)) exponent = static_cast<long long>(std::clamp(parsed, -1e6, 1e6));
    digits.truncate(e);
  }
  long long afterPoint = 0;
  const qsizetype point = digits.indexOf(u'.');
  if (point >= 0) {
    afterPoint = digits.size() - point - 1;
    digits.remove(point, 1);
  }
  // The power of ten of the last written digit: "1.50e3" has two decimals, so 3 - 2 = 1. A text
  // without a non-zero digit returns this, so "0.00" gives -2.
  const long long last = exponent - afterPoint;
  const long long length = digits.size();
  long long result = last;
  for (qsizetype i = 0; i < digits.size(); ++i) {
    if (digits[i] < u'1' || digits[i] > u'9') continue;
    // Counted from the end of the text, so a leading sign does not shift the result.
    const long long digitExponent = last + length - (i + 1);
    if (mode == 0 || (mode == 1 && digitExponent < 0)) {
      result = digitExponent;
      break;
    }
    result = digitExponent;
  }
  return static_cast<int16_t>(std::clamp<long long>(result, INT16_MIN, INT16_MAX));
}

bool StringsParseValue(const QString& text, double& value, const QString& expectedUnit, bool allowTime) {
  const bool timeUnit = allowTime && expectedUnit == u"s";
  double seconds = 0;
  // The clock form is tried first, because the number scan below would stop at the first time
  // separator.
  if (timeUnit && StatParseHms(text, seconds)) {
    value = seconds;
    return true;
  }

  const LocaleValues& locale = localeValues();
  qsizetype i = skipBlanks(text, 0);
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  i = skipBlanks(text, i);

  const qsizetype numberStart = i;
  while (i < text.size() && (isAsciiDigit(text[i]) || text[i] == locale.thousandSep)) ++i;
  if (i < text.size() && text[i] == locale.decimalSep) {
    ++i;
    while (i < text.size() && isAsciiDigit(text[i])) ++i;
  }
  const QString number = text.mid(numberStart, i - numberStart);
  // With a space as thousand separator the scan also takes the blank before a unit, so a trailing
  // one is allowed. A trailing decimal separator, as in "5.", is refused.
  if (number.isEmpty() || !(isAsciiDigit(number.back()) || number.back() == locale.thousandSep)) return false;
  double magnitude = 0;
  if (!StringsToDouble(number, magnitude)) return false;
  double result = negative ? -magnitude : magnitude;

  i = skipBlanks(text, i);
  int exponent = 0;
  bool prefixed = false;
  if (i < text.size()) {
    exponent = StringsPrefixExponent(QStringView(text).mid(i, 1));
    if (exponent != 0) {
      prefixed = true;
      // The prefix character is consumed here, so the unit below holds only what follows: "mV"
      // leaves "V".
      ++i;
    }
  }
  const qsizetype unitStart = i;
  while (i < text.size() && text[i] != u' ') ++i;
  QString unit = text.mid(unitStart, i - unitStart);

  if (timeUnit) {
    const double factor = unit == LangText(unit_text::kHours)   ? 3600.0
                          : unit == LangText(unit_text::kDays)  ? 86400.0
                          : unit == LangText(unit_text::kWeeks) ? 604800.0
                                                                : 0.0;
    // The test for an empty unit keeps an empty table text from matching a value without a unit. A
    // match is converted to seconds, so "2 h" gives 7200, given "h" as the hours text.
    if (factor != 0 && !unit.isEmpty()) {
      if (prefixed) return false;
      result *= factor;
      unit = QStringLiteral("s");
    } else if (unit.isEmpty() && exponent == -3) {
      result *= 60;
      exponent = 0;
      unit = QStringLiteral("s");
    }
  }

  result = scaleByPowerOfTen(result, exponent);
  // A missing unit is accepted, as is any unit when none is expected; a unit that differs from the
  // expected one is refused.
  if (!unit.isEmpty() && !expectedUnit.isEmpty() && unit != expectedUnit) return false;
  if (skipBlanks(text, i) != text.size()) return false;
  // Scaling by a prefix or a time factor can overflow a number that was finite when read.
  if (!std::isfinite(result)) return false;
  value = result;
  return true;
}

QString StringsFormatValue(double value, int16_t resolutionExponent, int16_t engExponent, const QString& unit,
                           QString& prefixAndUnit) {
  // At exponent 0 a unit shows without prefix anyway; the words of the
  // prefixless units are only looked at when they would change the text.
  const int16_t exponent = engExponent == 0 || !StringsUnitTakesPrefix(unit) ? int16_t{0} : engExponent;
  const double shown = scaleByPowerOfTen(value, -exponent);
  // The resolution moves with the prefix: 0.0123 at resolution -4 and exponent -3 is shown as
  // 12.3, with -3 + 4 = 1 decimal. A resolution coarser than the prefix gives no decimals.
  const int decimals = std::max(0, exponent - resolutionExponent);
  prefixAndUnit = StringsPrefixText(exponent) + unit;
  return formatFixed(shown, decimals, localeValues().decimalSep);
}

}  // namespace zk
