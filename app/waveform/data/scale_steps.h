// The step sequences that zoom steps, scale lists and default scales follow:
// the decades 1-2-5 (step kind 1, and any unknown kind) and 1-2-4 (kind 2),
// and for values of 1 and more with kind 3 the time steps of seconds,
// minutes, hours, days and weeks. Values are compared at a decimal exponent
// e (equal when they show the same at 10^e), and results are snapped to
// 10^e. With the twofold flag the smallest step is 2 × 10^e and the 5 of the
// lowest decade is skipped, as an odd division count needs.
//
// Every function gives a finite result for any input: a value that is not
// finite is taken as the smallest step.
#pragma once

#include <cstdint>

namespace zk {

inline constexpr int16_t kStepDecade125 = 1;
inline constexpr int16_t kStepDecade124 = 2;
inline constexpr int16_t kStepTime = 3;

// The next step strictly above |v|. A cap that lies above v and below that
// step is itself the result (a cap of 0 caps nothing).
double WavScaleStepAbove(double v, double cap, int16_t kind, int16_t exponent, bool twofold);
// The step below |v|: the largest step of the sequence that lies below it.
double WavScaleStepBelow(double v, double cap, int16_t kind, int16_t exponent, bool twofold);
// A value that is a step stays; any other goes up to the next step.
double WavScaleRoundStep(double v, double cap, int16_t kind, int16_t exponent, bool twofold);

// The exponents the scale code computes with: an exponent that was never set
// (32767) or is absurd is brought into the range of finite powers of ten.
int16_t WavScaleUsableExponent(int32_t exponent);
// 10^e for a usable exponent.
double WavScalePow10(int32_t exponent);
// v rounded to the nearest multiple of |step| (halves away from zero); 0 for
// a step of 0.
double WavSnap(double v, double step);

}  // namespace zk
