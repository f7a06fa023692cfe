// Clock times, durations and dates as text, in the user's separators and date
// order (locale/locale_values.h).
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

// A signed clock time "h:mm:ss[.f]" in the user's time and decimal
// separators (hours may be left out, "-0:00:30"); minutes and seconds below
// 60. `seconds` is set only on success.
bool StatParseHms(const QString& text, double& seconds);

// A duration in seconds shown at resolution 10^`decimalExponent`.
// Clock form (`unitForm` false): "hh:mm:ss" with decimals below 0, signed,
// `unitText` emptied. Unit form: one number in the largest unit that divides
// the duration exactly (s, min, h, d, w), the unit word in `unitText`.
// Durations beyond 99999 hours (or not finite) show as "??".
QString StatFormatDuration(double seconds, bool unitForm, int16_t decimalExponent, QString& unitText);

// Turns a title that names its unit ("Voltage (mV)") back into a title
// template ("Voltage (%s)").
QString StatUnitToPlaceholder(const QString& title, const QString& unit);

// The day number of a numeric date text and a time text, 0 when the date
// cannot be read. `order`: 0 the user's date order, 1 day-month-year, any
// other month-day-year. Impossible months and days are swapped into place.
// On success `dateText` is rewritten year first ("2001/5/13").
double StringsParseDate(QString& dateText, const QString& timeText, int16_t order);
// The time of a day number in the user's long time format; empty for a day
// number that is no date.
QString InstrFormatLongTime(double day);

}  // namespace zk
