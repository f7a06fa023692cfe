// The values of a record's points as they were written, where whoever
// filled the record knows them (a trend of meter readings: each reply's
// number with its own digits). Levels share one step per record, so a value
// shown from its level takes the digits of that step: digits never written
// where the step is finer, digits lost where it is coarser. A point's
// written value keeps its own, whatever the step. The values live beside
// the record's first curve, one packed number a point, and go with the
// record's curves when they are freed, copied or refilled.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <string_view>

#include "zksignal.h"

namespace zk {

// An exact decimal: mantissa x 10^exponent, written down to its last digit
// at 10^exponent ("+20.00E+00" is 2000 and -2, "+0.3E-03" is 3 and -4).
// The exponent a number was written with is the notation of its writer;
// the prefix a value is shown at is its trace's (axis_texts).
struct WavDecimal {
  int64_t mantissa = 0;
  int16_t exponent = 0;
  bool operator==(const WavDecimal&) const = default;
};

// The most significant digits a decimal keeps; further digits of a longer
// text are rounded half away from 0 into the last kept one.
inline constexpr int kDecimalDigits = 14;

// The decimal of a whole number text ("." as the point, blanks around it
// allowed); none for any other text or a last digit beyond 10^100, and 0
// to 10^-100 for one below 10^-100.
std::optional<WavDecimal> WavDecimalOf(QStringView text);
// The same of a text of Latin-1 characters.
std::optional<WavDecimal> WavDecimalOf(std::string_view text);
// The double nearest the decimal.
double WavDecimalValue(const WavDecimal& d);
// The decimal rounded (half away from 0) or padded with zeros to its last
// digit at 10^exponent, keeping where it was written.
WavDecimal WavDecimalAt(const WavDecimal& d, int16_t exponent);
// Whether a is above b.
bool WavDecimalAbove(const WavDecimal& a, const WavDecimal& b);
// The decimal's text at engineering exponent `engExponent`, with its own
// digits and the user's decimal separator; zeros stand only where the point
// moves past its digits (1.2E+02 V is 120 V). `prefixAndUnit` receives the
// prefix and the unit (none for the units that take no prefix).
QString WavDecimalText(const WavDecimal& d, int16_t engExponent, const QString& unit, QString& prefixAndUnit);
// The form a reading log keeps: "<mantissa>E<exponent>"; read back by
// WavDecimalOfLogText, which also takes the "P<prefix>" a log may carry
// after it (the exponent its reading was written with, which shows
// nothing).
QString WavDecimalLogText(const WavDecimal& d);
std::optional<WavDecimal> WavDecimalOfLogText(QStringView text);

// The written value of point `point` of the record, set (a value) or
// cleared (none: a gap, a mark, no value known) for that point; points
// from the record's count of values up to `point` are cleared too, and
// values past `point` are dropped. Only the first curve's points have
// values.
void WavPointValueSet(const WvRecord& rec, int32_t point, const std::optional<WavDecimal>& value);
// `count` points from `point` on without a value, at once.
void WavPointValuesClear(const WvRecord& rec, int32_t point, int32_t count);
// The written value of the point, none when the record holds no values for
// all its points (a record read from a file that keeps levels only) or none
// for that point.
std::optional<WavDecimal> WavPointValue(const WvRecord& rec, int32_t point);
// Whether the record holds a value or its absence for each point of its
// first curve.
bool WavPointValuesHeld(const WvRecord& rec);
// The points of the largest and the smallest written values; -1 without.
int32_t WavPointOfLargestValue(const WvRecord& rec);
int32_t WavPointOfSmallestValue(const WvRecord& rec);
// The last digit of the finest of its values; none without.
std::optional<int16_t> WavPointValuesFinestDigit(const WvRecord& rec);
// A point's written value as a table writes it: its number and the
// exponent of its last digit; 0 when the record keeps none for it.
int16_t WavPointValueForTable(const WvRecord* rec, int32_t point, double* value, int16_t* lastDigit);
// The points of the record whose written value its level does not hold to
// the value's last digit: a file that keeps levels only (a container)
// keeps them at the level's value.
int64_t WavPointValuesOffTheirLevels(const WvRecord& rec);
// The record's values dropped (its curves go or are refilled) or copied
// with its curves to another record.
void WavPointValuesDrop(const WvRecord& rec);
void WavPointValuesCopy(const WvRecord& from, const WvRecord& to);

}  // namespace zk
