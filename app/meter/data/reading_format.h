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

}  // namespace zk
