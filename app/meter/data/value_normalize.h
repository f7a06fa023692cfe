// A value text as received, brought into the form the value formatting
// reads: numbers without their run of leading zeros, and the digit texts of
// the M4x main readings with their decimal point moved into the exponent;
// and read, once, into the exact decimal every check of the value, the
// trend and the reading log take.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "meter/data/reading_table.h"
#include "waveform/data/point_values.h"
#include "zktexts.h"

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
// A reading's value as a reply gives it: the text normalised for the
// display, the exact decimal it was read into, once, and the instrument's
// mark it stands for.
struct ReadingDecimal {
  QString text;                     // empty: not measured
  std::optional<WavDecimal> value;  // none when not measured and for a mark
  TextId mark = 0;
};
// The piece of a reply that holds the record's value, normalised for its
// kind of value and read into its decimal; every check reads that decimal.
// Not measured (an empty text): a text that is no number or longer than
// the room a script gets for one, one beyond every prefix the program
// writes (10^18 or more) or beyond the largest reading of the record on the
// connected model (MetBeyondLargestReading), the instrument's marks aside.
// A number of kind 3 below every prefix (under 10^-18) is 0 written to the
// record's resolution. The value is the number with the digits it shows: a
// number's as written, an M4x main reading's as its display shows them (the
// exponent of its last digit raised to the smallest its display format
// shows).
ReadingDecimal MetReadingDecimal(const ReadingRecord& record, const QString& piece);
// The text of MetReadingDecimal alone: what a reference of the display
// ranges by.
QString MetNormalizeValue(const ReadingRecord& record, const QString& text);
// The record takes the piece as its latest value: its text, decimal and
// mark, and a number's resolution that of its own digits (a mark and no
// measurement keep the resolution they found).
void MetTakeValue(ReadingRecord& record, const QString& piece);

}  // namespace zk
