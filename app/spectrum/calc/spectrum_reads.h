// What drawing, data block, cursors and scales read of a computed spectrum.
#pragma once

#include <cstdint>

#include "zksignal.h"

namespace zk::spectrum {

// Samples per X unit of the record: 1 / dt, or 0.001 when dt is not positive.
double SpSampleRate(const SpData& data);
// The highest frequency the record can show.
double FftNyquist(const SpData& data);

// Elements of each of the three arrays: the power of two at least
// min(points, 16384).
int32_t FftArraySize(const SpData& data);
// Allocates re, im and mag for the record, every line 0; false as soon as
// one fails.
bool FftAllocArrays(SpData& data);
void FftFreeArrays(SpData& data);

// Line 0 the signed mean, any other the RMS of that line. Lines outside
// 0..lines or outside the array read as 1 after a failure report, so a
// caller may still divide by them.
double SpRmsN(const SpData& data, int32_t line);
int32_t FftBarStep(const SpSettings& settings, const SpData& data);
double FftBarMagnitude(const SpSettings& settings, const SpData& data, int32_t bar);
double FftHarmonicMagnitude(const SpData& data, int32_t harmonic);
// The largest bar magnitude between two bars; never below 1.25e-16.
double FftMaxMagnitude(const SpSettings& settings, const SpData& data, int32_t firstBar, int32_t lastBar);

}  // namespace zk::spectrum
