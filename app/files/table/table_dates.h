// The Date and Time texts of a table as a day number, read only where they
// name a real day and a real time of day: a table edited by hand or written
// back by a spreadsheet may hold anything there.
#pragma once

#include <QString>

namespace zk {

// The date is three numbers between one separator, month first as the
// table library writes it (M/d/yy). A text that names no day month first
// is read in the user's date order (0 month, 1 day, 2 year first), as a
// spreadsheet of the user's locale writes it back, and one whose first
// number has four digits year first. A year of one or two digits is 1980
// to 2079. The time is hours, minutes and optionally seconds between one
// separator, on a 24-hour clock or followed by AM or PM. 0 when either
// names no real date or time.
double CsvTableDay(const QString& date, const QString& time, int userDateOrder);

}  // namespace zk
