// The spectrum of a record copy over whole periods of its fundamental.
#pragma once

#include <cstdint>

#include "zksignal.h"

namespace zk::spectrum {

// The most periods one analysis covers, and the longest transform.
constexpr int32_t kMaxPeriods = 4096;
constexpr int32_t kMaxTransform = 16384;

// Fills the results of `data` from its record copy and gives the new status
// (SP_STATUS_*). The three arrays must have been allocated for the record.
int16_t SpCalc1(const SpSettings& settings, SpData& data);

// thdR and thdF from the harmonics' lines.
void FftCalcThd(SpData& data);

// Periods of `fundamental` in the first `points` points of the record.
double FftPeriodsInRecord(const SpData& data, int32_t points, double fundamental);

}  // namespace zk::spectrum
