// The Y axis of a spectrum: percent of or decibels below the largest
// component, RMS value or amplitude; the bounds of each type, the dB floor
// from the record's level range, values converted into the axis unit and
// the top of the axis, automatic or the user's.
#pragma once

#include <cstdint>

#include "zksignal.h"

namespace zk::spectrum {

// The Y axis has this many divisions (and one label more).
inline constexpr int32_t kSpYDivisions = 10;

// The dB floor (-10 dB per power of √10 in the record's level range, at
// most 255 levels: -50 dB) for dB, else 0.
double FftScaleYLowerBound(const SpSettings& s, const SpData& d);
// Percent 100, dB 0, RMS 1e10, amplitude √2 × 1e10.
double FftScaleYUpperBound(const SpSettings& s);
// An RMS magnitude in the axis unit, within [low, high] (the type's bounds
// when low is not below high); ref 0 is the largest component of all bars.
double FftScaleToYUnits(const SpSettings& s, const SpData& d, double x, double low, double high, double ref);
// The top of the axis: 100 after a failed calculation; the user's top of the
// type, or one carried over from another type, or the largest shown
// component; raised to a value its label step shows exactly.
double FftScaleYTop(const SpSettings& s, const SpData& d);

}  // namespace zk::spectrum
