// Rounding to a step, power-of-two sizes, bit reversal and the smaller of two.
#include <cmath>

#include "zkbase.h"

ZK_API double GenMultiple(double value, double step) {
  if (step == 0) return 0;
  const double size = std::fabs(step);
  // Adding half a step before cutting off rounds halves away from zero: 7.5 by 5 gives 10 / 5 = 2
  // steps, so 10.
  const double n = std::trunc((std::fabs(value) + size / 2) / size);
  const bool positive = (value > 0 && step > 0) || (!(value > 0) && !(step > 0));
  return positive ? size * n : -(size * n);
}

ZK_API int32_t GenPower2GE(int32_t n) {
  // The largest power of two an int32_t holds; doubling past it would overflow.
  constexpr int32_t kLargest = int32_t{1} << 30;
  if (n < 0 || n > kLargest) return 0;
  // Both 0 and 1 give 1; 5 gives 8.
  int32_t candidate = 1;
  while (candidate < n) candidate *= 2;
  return candidate;
}

ZK_API int16_t SwapBits(int16_t value) {
  int16_t result = 0;
  // Mirrors the low byte, so 0x01 becomes 0x80; the high byte is dropped.
  for (int bit = 0; bit < 8; ++bit) {
    if (value & (1 << bit)) result = static_cast<int16_t>(result | (0x80 >> bit));
  }
  return result;
}

ZK_API int32_t LongsMin(int32_t a, int32_t b) { return a < b ? a : b; }
