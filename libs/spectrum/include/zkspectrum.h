/*
 * zkspectrum: spectrum kernels: FFT, magnitude, RMS, K-factor, resampling and fundamental-frequency detection.
 *
 * Threading: one thread; the program calls every export from its
 * user-interface thread.
 */
#ifndef ZKSPECTRUM_H
#define ZKSPECTRUM_H

#include <stdint.h>

#include "zkbase.h"
#include "zkexport.h"

/* ------------------------------------------------------------------------ */
/* FFT and spectrum kernels                                                  */
/*                                                                           */
/* Spectrum arrays are zkbase element arrays of doubles passed by handle      */
/* reference. Every length and index is checked against the array's block:   */
/* what does not fit is left alone, never read or written past the end.     */
/* ------------------------------------------------------------------------ */

/* Forward transform of the n real samples in `realParts` (n a power of two):
 * the imaginary parts are cleared first, then X[k] = sum x[t] e^(-2 pi i k t/n)
 * replaces both arrays. Bin 0 is then divided by n (the mean) and bins 1 to
 * n/2 multiplied by 2/(sqrt 2 x n), so that the magnitude of bin i is the RMS
 * value of the sine making i cycles; bins above n/2 keep the raw transform.
 * -1 done; 0 nothing changed: n is not a power of two, an array cannot be
 * locked or holds fewer than n values, or both handles name one array. */
ZK_API int16_t FftCalc(ElemsHandle* realParts, ElemsHandle* imagParts, int32_t n);

/* magnitudes[0] := realParts[0] (the mean keeps its sign); magnitudes[i] :=
 * |(re[i], im[i])| for i from 1 to n - 1. Nothing is written when an array
 * cannot be locked or holds fewer than n values. */
ZK_API void FftCalcMag(ElemsHandle* realParts, ElemsHandle* imagParts, ElemsHandle* magnitudes, int32_t n);

/* K-factor sum(h^2 V_h^2) / sum(V_h^2) over the lines b = h x step below
 * `length` (and inside the array); 0 when the denominator is 0, the array
 * cannot be locked or step is below 1. */
ZK_API void FftCalcKfactor(ElemsHandle* magnitudes, int32_t length, double* kFactor, int32_t step);

/* The largest |magnitudes[i x step]| for i from first to last, lines outside
 * the array skipped; 0 when the array cannot be locked. */
ZK_API double FftCalcMaxRMS(ElemsHandle* magnitudes, int32_t first, int32_t last, int32_t step);

/* (end of FFT and spectrum kernels) */

/* Does nothing. The program calls it once to prove the library loads. */
ZK_API void VbLoad(void);

#endif /* ZKSPECTRUM_H */
