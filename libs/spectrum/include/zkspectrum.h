/*
 * zkspectrum: spectrum kernels: FFT, magnitude, RMS, K-factor, resampling and fundamental-frequency
 * detection.
 *
 * Threading: one thread; the program calls every export from its
 * user-interface thread.
 */
#ifndef ZKSPECTRUM_H
#define ZKSPECTRUM_H

#include <stdint.h>

#include "zkbase.h"
#include "zkexport.h"
#include "zksignal.h"

/* ------------------------------------------------------------------------ */
/* FFT and spectrum kernels                                                  */
/*                                                                           */
/* Spectrum arrays are zkbase element arrays of doubles passed by handle      */
/* reference. Every length and index is checked against the array's block:   */
/* what does not fit is left alone, never read or written past the end.     */
/* ------------------------------------------------------------------------ */

#define FFT_DONE (-1)
#define FFT_NOT_DONE 0

/* Forward transform of the n real samples in `realParts` (n a power of two):
 * the imaginary parts are cleared first, then X[k] = sum x[t] e^(-2 pi i k t/n)
 * replaces both arrays. Bin 0 is then divided by n (the mean) and bins 1 to
 * n/2 multiplied by 2/(sqrt 2 x n), so that the magnitude of bin i is the RMS
 * value of the sine making i cycles; bins above n/2 keep the raw transform.
 * FFT_DONE; FFT_NOT_DONE with nothing changed: n is not a power of two, an
 * array cannot be locked or holds fewer than n values, both handles name one
 * array, or memory for the transform's factor tables runs out. The tables of each
 * length are built by its first transform and kept (about three doubles per
 * point: 400 KB for all lengths up to 16384). */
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

/* RMS of the straight lines through the curve's values (offset + resolution
 * x level) over `count` point steps from point 0. Without an index array this
 * reads samples 0 to count; with one, each step between neighbouring samples
 * has its point distance as width and the last is cut at count. Steps past
 * the curve's last sample, and a table that stops ascending, end the sum.
 * rms := 0 when nothing was covered or an array cannot be locked. Always
 * FFT_DONE. */
ZK_API int16_t FftCalcRMS(WvCurve* curve, int32_t count, double resolution, double offset, double* rms);

/* (end of FFT and spectrum kernels) */

/* ------------------------------------------------------------------------ */
/* Resampling and fundamental frequency                                      */
/*                                                                           */
/* Sample k of a curve lies at time point x dt, its point being k or its    */
/* index array's entry. Only samples below both the count passed and the    */
/* curve's own count are read.                                              */
/* ------------------------------------------------------------------------ */

/* Writes n values (at most what the output holds) at the times 0, newDt,
 * 2 newDt, ... by linear interpolation between the samples around each time;
 * past the last sample the last step goes on, before the first sample of an
 * indexed curve its value is held, and so is it where two samples share a
 * time. A single sample is held throughout; no sample writes nothing. */
ZK_API void FftResample(WvCurve* curve, double resolution, double offset, int32_t count, int32_t n, double dt,
                        double newDt, ElemsHandle* output);

/* Fundamental frequency in 1 / X unit from the crossings of the hysteresis
 * band around [lowest, highest] (hysteresis 0.5: a quarter and three
 * quarters of the range): periods from one crossing to the next in the same
 * direction; a period 1.3 times the running average or longer is dropped.
 * Capped at 1 / (2 dt). 0 when no period is found, count is below 2, dt is
 * not above 0 or an array cannot be locked. */
ZK_API void FftCalcFundFreq(WvCurve* curve, int32_t count, double dt, int32_t lowest, int32_t highest,
                            double hysteresis, double* fundamental);

/* (end of resampling and fundamental frequency) */

/* Does nothing. The program calls it once to prove the library loads. */
ZK_API void VbLoad(void);

#endif /* ZKSPECTRUM_H */
