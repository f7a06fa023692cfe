// A value text as received, brought into the form the value formatting
// reads: numbers without their run of leading zeros, and the digit texts of
// the M4x main readings with their decimal point moved into the exponent.
#pragma once

#include <QString>

#include "meter/data/reading_table.h"

namespace zk {

// The leading zeros after an optional sign go; one stays where no digit
// follows them: "-000.50" is "-0.50", "+0000" is "+0", "+000 " is "+0 ". A
// text without leading zeros ("+", "E-03") is returned as it stands.
QString MetStripLeadingZeros(const QString& text);
// The digits after the point move in front of "E" and the exponent drops by
// their number, written with at least two digits: "45.67E-3" is "4567E-05",
// "1.5E+2" is "15E01". Only the text before the first "," counts (the rest
// is cut off after the shift): a text without "." there is returned as it
// stands; one whose point is followed there by anything but digits, an
// optional exponent with digits and blanks is no number: empty.
QString MetShiftPointToExponent(const QString& text);
// The normalised form of `text` for the record's kind of value; empty (not
// measured) when that is no number, or one beyond every prefix the program
// writes (10^18 or more) or beyond the bound of the record's unit
// (MetBeyondUnitBound), other than the instrument's marks. A number of kind
// 3 below every prefix (under 10^-18) is 0 written to the record's
// resolution.
QString MetNormalizeValue(const ReadingRecord& record, const QString& text);

}  // namespace zk
