// The layouts of the M4x main readings by display format code: each chooses
// the engineering exponent P of the value and the window of digits the
// display shows. A window that would lose a leading digit of the value, or
// show none of its digits (1000.0 V in a window of 000.0, a crest factor of
// 10.000 in one of 0.000, 0.05 mV in one of whole millivolts), gives way to
// the value's digits at P: the panel never shows a value it was not sent.
#pragma once

#include <QString>
#include <cstdint>

#include "zktexts.h"

namespace zk {

struct MemberInput {
  QString value;      // the reading's value text
  TextId mark = 0;    // the instrument's mark the value stands for, 0 none
  QString reference;  // what the range follows: the value, or the second reading
  bool second = false;
  int16_t input = 0;  // 0 input A, 1 input B
  bool scriptCommand = false;
  bool blankZeros = false;  // the M4x show leading zeros as blanks
  bool prefixed = true;     // the unit takes a prefix
};

struct MemberOutput {
  QString display;
  int16_t exponent = 0;  // P
};

MemberOutput MetFormatRanged(const MemberInput& in, int16_t code);
MemberOutput MetFormatFrequency(const MemberInput& in);
MemberOutput MetFormatFixedPoint(const MemberInput& in, bool showSign);
MemberOutput MetFormatByExponent(const MemberInput& in);
MemberOutput MetFormatTemperature(const MemberInput& in);
MemberOutput MetFormatResistance(const MemberInput& in);
MemberOutput MetFormatWholeNumber(const MemberInput& in);
MemberOutput MetFormatSigned(const MemberInput& in);
MemberOutput MetFormatCapacitance(const MemberInput& in);
MemberOutput MetFormatRangedShort(const MemberInput& in);

// "+" in front of the display of a value that is no mark (`mark` 0) and has
// no sign.
void MetForceSign(TextId mark, QString& display);

}  // namespace zk
