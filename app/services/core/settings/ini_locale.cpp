/*
 * Builds the user's conventions in layers: the system locale first, then the [intl] entries of the
 * settings file, with the built-in defaults for entries left empty. IniLoadLocale publishes the
 * result through setLocaleValues, and the separator getters read that shared set, so they give the
 * defaults until it has run. IniFormatShortDate stands apart: it asks the system locale directly,
 * and the overrides do not reach it.
 */
#include "services/core/settings/ini_locale.h"

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "services/core/settings/ini_file.h"

namespace zk::settings {
namespace {

// The first character of the short time format that is not part of a field.
QChar timeSeparatorOf(const QString& format) {
  // Letters, spaces and quote marks are passed over, so "HH.mm" gives a full stop; a format with
  // nothing else falls back to the colon.
  for (const QChar c : format) {
    if (!c.isLetter() && c != u' ' && c != u'\'') return c;
  }
  return u':';
}

int16_t dateOrderOf(const QString& format) {
  const auto d = format.indexOf(u'd');
  const auto m = format.indexOf(u'M');
  const auto y = format.indexOf(u'y');
  // The year is tested first, since a format such as "yyyy-dd-MM" would otherwise count as
  // day-month-year. A missing field has index -1 and is ruled out explicitly, or it would seem to
  // come first.
  if (y >= 0 && (d < 0 || y < d) && (m < 0 || y < m)) return kDateYearMonthDay;
  if (d >= 0 && (m < 0 || d < m)) return kDateDayMonthYear;
  return kDateMonthDayYear;
}

LocaleValues systemValues() {
  const QLocale locale = QLocale::system();
  // listSep is not set from the system below, so it keeps its built-in value until sList overrides
  // it.
  LocaleValues v;
  if (!locale.groupSeparator().isEmpty()) v.thousandSep = locale.groupSeparator().front();
  if (!locale.decimalPoint().isEmpty()) v.decimalSep = locale.decimalPoint().front();
  v.timeSep = timeSeparatorOf(locale.timeFormat(QLocale::ShortFormat));
  v.dateOrder = dateOrderOf(locale.dateFormat(QLocale::ShortFormat));
  return v;
}

// A marker no stored value can hold.
const QString kAbsent = QStringLiteral("\n");

void overrideChar(const QString& path, const char* key, QChar builtIn, QChar& value) {
  QString text;
  IniReadString(path, "intl", key, kAbsent, text);
  if (text == kAbsent) return;
  value = text.isEmpty() ? builtIn : text.front();
}

}  // namespace

LocaleValues IniReadLocale(const QString& path) {
  LocaleValues v = systemValues();
  const LocaleValues builtIn;
  overrideChar(path, "sThousand", builtIn.thousandSep, v.thousandSep);
  overrideChar(path, "sDecimal", builtIn.decimalSep, v.decimalSep);
  overrideChar(path, "sList", builtIn.listSep, v.listSep);
  overrideChar(path, "sTime", builtIn.timeSep, v.timeSep);
  QString date;
  IniReadString(path, "intl", "iDate", kAbsent, date);
  // The leading digit, as a number is read: a text without one is 0.
  if (date != kAbsent) v.dateOrder = date.isEmpty() ? -1 : std::max(date.front().digitValue(), 0);
  // A digit past 2, such as 7, falls back to month-day-year, but the -1 of an empty iDate is let
  // through.
  if (v.dateOrder < -1 || v.dateOrder > kDateYearMonthDay) v.dateOrder = kDateMonthDayYear;
  return v;
}

void IniLoadLocale(const QString& path) { setLocaleValues(IniReadLocale(path)); }

QChar IniDecimalSep() { return localeValues().decimalSep; }
QChar IniListSep() { return localeValues().listSep; }

QString IniFormatShortDate(double day) {
  // Tested before the cast below, because converting NaN, infinity or a huge double to an integer
  // is undefined.
  if (!std::isfinite(day) || std::fabs(day) > 3e6) return QString();
  // The floor drops the time of day: 2.75 becomes day 2, which is 1900-01-01.
  const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(day)));
  return QLocale::system().toString(date, QLocale::ShortFormat);
}

}  // namespace zk::settings
