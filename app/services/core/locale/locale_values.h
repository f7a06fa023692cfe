// The user's number, time and date conventions as the program uses them.
// They are set by the settings layer when it reads the user's locale (and
// its override in the settings file); until then, and in tests that do not
// pin them, the built-in defaults below hold. Nothing here reads the process
// locale.
#pragma once

#include <QChar>

namespace zk {

struct LocaleValues {
  QChar thousandSep{u','};
  QChar decimalSep{u'.'};
  QChar listSep{u';'};
  QChar timeSep{u':'};
  // 0 month-day-year, 1 day-month-year, 2 year-month-day; -1 unreadable
  // (read as month-day-year).
  int dateOrder = 0;
};

const LocaleValues& localeValues();
void setLocaleValues(const LocaleValues& values);

}  // namespace zk
