// How a reading's value text is read: digit by digit with an exponent that
// the program lays out (the main readings of the M4x), or as a number with
// its exponent; and the fixed numbers by which the instrument reports
// overload, negative overload and "no value".
#pragma once

#include <QString>
#include <cstdint>

#include "meter/data/reading_table.h"
#include "zktexts.h"

namespace zk {

inline constexpr int16_t kValueDigits = 1;
inline constexpr int16_t kValueNumber = 3;

// kValueDigits or kValueNumber, by the connected model's file type and the
// reading's number.
int16_t MetValueKind(const ReadingRecord& record);

// The text id of the mark that stands for a special value, 0 when `text` is
// an ordinary number. Decided by the connected model.
TextId MetSpecialMark(const QString& text);
// The same for a value already read into its decimal, compared exactly.
TextId MetSpecialMark(const WavDecimal& value);

}  // namespace zk
