// What waveform and spectrum curves share about the curves of a record:
// which ones a file stores, and how a record read from a file is checked
// and settled before it is handed over.
#pragma once

#include <cstdint>

#include "zksignal.h"

namespace zk::curve {

// Number of curves stored for a record: the leading curves that zksignal
// counts (a derived average is left out). -1 when a counted curve has no
// level array or is not among the leading ones.
int storedCurves(const WvRecord& record);

// Point count written for a record with `stored` curves: curve 0's count,
// 0 without curves. Every stored curve is written with this many elements,
// so that a reader, which takes them all with curve 0's count, finds them.
int32_t storedPoints(const WvRecord& record, int stored);

// After reading: a curve without levels holds nothing (count 0, no index
// table). 300 when one of the first `expected` curves has no levels
// although the record has points.
int16_t settleCurves(WvRecord& record, int expected);

// Where the curves differ at a sample, one special level wins over all:
// not measured, then overload (underloads kept), then underload. 300 when a
// curve lacks its levels, 30 when they cannot be locked.
int16_t mergeSpecialLevels(WvRecord& record, int curves);

}  // namespace zk::curve
