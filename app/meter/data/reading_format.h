// The display format of a reading: a format code in the low six bits and the
// flags that change how the value is shown.
#pragma once

#include <cstdint>

namespace zk {

inline constexpr int16_t kFormatCodeMask = 63;
inline constexpr int16_t kFormatForceSign = 64;
inline constexpr int16_t kFormatPercent = 128;
inline constexpr int16_t kFormatSigned = 256;
// Shown against the second reading of its input (always with kFormatSigned).
inline constexpr int16_t kFormatAgainstSecond = 512;

inline int16_t MetFormatCode(int16_t format) { return int16_t(format & kFormatCodeMask); }

// The smallest exponent a reading's display shows: on the M4x by the
// format code (5 down to 10^-9, 13 to 10^-11, the others to 10^-4), on the
// other models 10^-6 in the scope mode, else 10^-4.
int16_t MetFormatMinExponent(int16_t displayFormat);

}  // namespace zk
