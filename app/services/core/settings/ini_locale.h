// The user's number and date conventions. They come
// from the system locale; an [intl] section of the settings file overrides
// each value, so that tests and users can pin them. The program writes and
// reads its own files with "." whatever these say: they serve only what the
// user sees and types.
#pragma once

#include <QChar>
#include <QString>
#include <cstdint>

#include "services/core/locale/locale_values.h"

namespace zk::settings {

enum : int16_t { kDateMonthDayYear = 0, kDateDayMonthYear = 1, kDateYearMonthDay = 2 };

// The values of the system locale with the overrides of the file's [intl]
// section (keys sThousand, sDecimal, sList, sTime, iDate). An override that is
// present but empty gives the built-in default (iDate: -1).
LocaleValues IniReadLocale(const QString& path);
// Reads the values and makes them the program's (zk::localeValues()); done
// by IniLoadAll. Until then the built-in defaults hold.
void IniLoadLocale(const QString& path);

QChar IniDecimalSep();
QChar IniListSep();

// A day number (days since 1899-12-30, the time as fraction) in the system's
// short date format.
QString IniFormatShortDate(double day);

}  // namespace zk::settings
