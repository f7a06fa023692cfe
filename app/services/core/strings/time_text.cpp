/*
 * Reads and writes clock times, durations and dates in the user's separators. Parsing checks the
 * shape of a text first and then reads its fields with the leading-number rule, which by itself
 * would ignore trailing characters. Durations are split into hours, minutes and seconds and shown
 * as a clock or as a single number with a unit. Dates have their fields put in order here, and
 * zkbase turns them into a day number. Locale values are fetched on each call and not stored here.
 */
#include "services/core/strings/time_text.h"

#include <QLocale>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <string>

#include "services/core/binding/zkbase_exports.h"
#include "services/core/general/numeric.h"
#include "services/core/locale/locale_values.h"
#include "services/core/strings/number_text.h"
#include "services/core/strings/text_helpers.h"
#include "services/core/strings/unit_text_ids.h"
#include "services/core/texts/ansi_text.h"
#include "services/core/texts/lang.h"

namespace zk {
namespace {

// Beyond 99999 hours the clock form no longer fits its columns.
constexpr double kLongestDuration = 359996400.0;

// True for an empty text as well, which is what lets StatParseHms accept a time without hours or
// minutes.
bool allDigits(QStringView text) { return std::all_of(text.begin(), text.end(), isAsciiDigit); }

// A date field: the leading-number rule rounded to a 16-bit integer, halves
// to even; false when it does not fit.
bool readDateField(QStringView text, int& field) {
  double value = 0;
  if (!readLeadingNumber(text, value)) return false;
  // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. The range test follows the
  // rounding, so it judges the value that is stored.
  value = std::nearbyint(value);
  if (value < INT16_MIN || value > INT16_MAX) return false;
  field = static_cast<int>(value);
  return true;
}

}  // namespace

bool StatParseHms(const QString& text, double& seconds) {
  const LocaleValues& locale = localeValues();
  QString rest = trimBlanks(text);
  if (rest.isEmpty()) return false;
  bool negative = false;
  if (rest[0] == u'-' || rest[0] == u'+') {
    negative = rest[0] == u'-';
    // With the sign removed, a second one falls into the hours field and fails the digit test.
    rest.remove(0, 1);
  }
  const qsizetype first = rest.indexOf(locale.timeSep);
  if (first < 0) return false;
  const qsizetype second = rest.indexOf(locale.timeSep, first + 1);
  if (second < 0) return false;
  const QStringView hoursText = QStringView(rest).left(first);
  const QStringView minutesText = QStringView(rest).mid(first + 1, second - first - 1);
  const QString secondsText = rest.mid(second + 1);
  // Hours and minutes may be empty and then read as 0, but the seconds need at least one
  // character.
  if (!allDigits(hoursText) || !allDigits(minutesText) || secondsText.isEmpty()) return false;

  int separators = 0;
  for (QChar c : secondsText) {
    // A third time separator also ends here, since it is neither a digit nor the decimal
    // separator.
    if (c == locale.decimalSep)
      ++separators;
    else if (!isAsciiDigit(c))
      return false;
  }
  if (separators > 1) return false;

  double hours = 0, minutes = 0, secs = 0;
  QString dotted = secondsText;
  // readLeadingNumber knows only the point, so with a decimal comma "30,5" must become "30.5" or
  // it would read as 30.
  dotted.replace(locale.decimalSep, u'.');
  if (!readLeadingNumber(hoursText, hours) || !readLeadingNumber(minutesText, minutes) ||
      !readLeadingNumber(dotted, secs))
    return false;
  // Only the hours are open-ended: "90:00:00" is accepted, "0:90:00" is not.
  if (minutes >= 60 || secs >= 60) return false;
  const double total = (hours * 60 + minutes) * 60 + secs;
  // An hour count that parses may still overflow once it is made seconds.
  if (!std::isfinite(total)) return false;
  seconds = negative ? -total : total;
  return true;
}

QString StatFormatDuration(double seconds, bool unitForm, int16_t decimalExponent, QString& unitText) {
  const LocaleValues& locale = localeValues();
  unitText.clear();
  const QString sign = GeneralLessTol(seconds, 0, decimalExponent) ? QStringLiteral("-") : QString();
  const double t = std::fabs(seconds);
  // A resolution of 10^-2 gives 2 decimals; whole seconds or coarser give none.
  const int decimals = decimalExponent < 0 ? -decimalExponent : 0;

  // Written as a negated comparison so that NaN, for which every comparison is false, also takes
  // this branch.
  if (!(t <= kLongestDuration)) {
    const QString unknown = QStringLiteral("??");
    if (unitForm) return sign + unknown;
    return sign + unknown + locale.timeSep + unknown + locale.timeSep + unknown;
  }

  // The clock form is split as it will be shown, so that 59.96 s at one
  // decimal reads 00:01:00.0 and not 00:00:60.0.
  const double scale = std::pow(10.0, std::min(decimals, kMaxDecimals));
  const double split = unitForm ? t : std::round(t * scale) / scale;
  const double hours = std::trunc(split / 3600);
  const double minutes = std::trunc((split - hours * 3600) / 60);
  const double secs = split - hours * 3600 - minutes * 60;

  if (unitForm) {
    double number;
    // The tests run from the smallest unit up, and the first one with a remainder decides: 5400 s
    // has no odd seconds but 30 odd minutes, so it shows as 90 minutes.
    if (secs != 0) {
      number = t;
      unitText = LangText(unit_text::kSeconds);
    } else if (minutes != 0) {
      number = hours * 60 + minutes;
      unitText = LangText(unit_text::kMinutes);
    } else if (std::fmod(hours, 24) != 0) {
      // 24 hours leave no remainder and go on to the days: 86400 s shows as 1 day, 90000 s as 25
      // hours.
      number = hours;
      unitText = LangText(unit_text::kHours);
    } else if (const double days = hours / 24; std::fmod(days, 7) != 0) {
      number = days;
      unitText = LangText(unit_text::kDays);
    } else {
      // Reached only with a whole number of weeks: 1209600 s is 14 days and shows as 2.
      number = days / 7;
      unitText = LangText(unit_text::kWeeks);
    }
    return formatFixed(number, decimals, locale.decimalSep);
  }

  // Each field has at least two integer digits, so 3725 s shows as 01:02:05, given ":" as time
  // separator.
  return sign + formatFixed(hours, 0, locale.decimalSep, 2) + locale.timeSep +
         formatFixed(minutes, 0, locale.decimalSep, 2) + locale.timeSep +
         formatFixed(secs, decimals, locale.decimalSep, 2);
}

// Both sides get their parentheses from the same function, so they match the table's texts. A
// title without the unit in that form comes back unchanged.
QString StatUnitToPlaceholder(const QString& title, const QString& unit) {
  return StringsReplace(title, StringsParenthesize(unit), StringsParenthesize(QStringLiteral("%s")));
}

double StringsParseDate(QString& dateText, const QString& timeText, int16_t order) {
  qsizetype first = 0;
  while (first < dateText.size() && isAsciiDigit(dateText[first])) ++first;
  if (first >= dateText.size()) return 0;
  // The first character that is not a digit serves as the separator, whatever the locale says, and
  // must occur a second time.
  const QChar separator = dateText[first];
  const qsizetype second = dateText.indexOf(separator, first + 1);
  if (second < 0) return 0;

  int a = 0, b = 0, c = 0;
  // Each field follows the leading-number rule, so characters after the digits of the last field
  // are ignored.
  if (!readDateField(QStringView(dateText).left(first), a) ||
      !readDateField(QStringView(dateText).mid(first + 1, second - first - 1), b) ||
      !readDateField(QStringView(dateText).mid(second + 1), c))
    return 0;

  // The caller's order 2 means month first; the user's order 2 year first.
  enum class Order { MonthDayYear, DayMonthYear, YearMonthDay } resolved = Order::MonthDayYear;
  // A user order other than 1 or 2 leaves the month first.
  if (order == 0) {
    const int userOrder = localeValues().dateOrder;
    if (userOrder == 1) resolved = Order::DayMonthYear;
    if (userOrder == 2) resolved = Order::YearMonthDay;
  } else if (order == 1) {
    resolved = Order::DayMonthYear;
  }
  int month, day, year;
  switch (resolved) {
    case Order::DayMonthYear:
      day = a, month = b, year = c;
      break;
    case Order::YearMonthDay:
      year = a, month = b, day = c;
      break;
    default:
      month = a, day = b, year = c;
      break;
  }
  // The order of the swaps matters. "2001/5/13" read month first starts as month 2001, day 5, year
  // 13; the first swap gives month 13 and year 2001, the second month 5 and day 13.
  if (month > 12) std::swap(month, year);
  if (month > 12) std::swap(month, day);
  // Catches a leading year read as a day: "2001/5/13" read day first has day 2001 and year 13,
  // which change places.
  if (day > 31) std::swap(day, year);

  // The caller's text is changed only here, after all fields have been read; the earlier returns
  // leave it as it was.
  dateText = QString::number(year) + separator + QString::number(month) + separator + QString::number(day);
  return libzkbase::GenStrToDate(toAnsi(dateText).c_str(), toAnsi(timeText).c_str());
}

namespace {

// The system's long time format without its time zone, which the program's
// times do not carry.
QString longTimeFormat() {
  QString format = QLocale::system().timeFormat(QLocale::LongFormat);
  format.remove(QLatin1Char('t'));
  return format.trimmed();
}

}  // namespace

QString InstrFormatLongTime(double day) {
  // A day beyond about 8000 years is no date.
  constexpr double kLargestDay = 3e6;
  if (!std::isfinite(day) || std::fabs(day) > kLargestDay) return QString();
  // The time is the distance from the whole day, also for negative numbers: 0.75 and -1.75 both
  // mean 18:00.
  const double fraction = std::fabs(day - std::trunc(day));
  // A fraction just below 1 can round to 86400 seconds; the remainder turns that into midnight.
  const int seconds = static_cast<int>(std::lround(fraction * 86400.0)) % 86400;
  return QLocale::system().toString(QTime(0, 0).addSecs(seconds), longTimeFormat());
}

}  // namespace zk
