// The levels of a trend trace: a reading's value turned into a level of its
// trace, appended, and the trace's resolution and centre adapted when a
// value no longer fits. Every change that alters stored levels or scales is
// written to the reading log under the reading's log index, so a restore
// replays the same arithmetic.
#pragma once

#include <cstdint>

#include "meter/data/reading_table.h"
#include "zksignal.h"

namespace zk {

// Levels a trend trace spans, -8191 to 8191 around its offset.
inline constexpr int32_t kTrendFullScale = 16383;

// Results of MetTraceAppendLevel and MetTraceAppendLevels.
inline constexpr int16_t kAppended = 1;
inline constexpr int16_t kAppendNoMemory = 0;       // the user has been told
inline constexpr int16_t kAppendNoFirstLevel = -1;  // not even room for the first

int16_t MetTraceAppendLevel(WvRecord& rec, int32_t level);
// `count` levels alike at once (a run of missed updates), in time and memory
// in proportion to the count; the caller keeps the trace within its cap.
int16_t MetTraceAppendLevels(WvRecord& rec, int32_t level, int32_t count);
// The record's four extremes that are ordinary levels move by delta.
void MetTraceShiftLevels(int64_t delta, WvRecord& rec);
// Every ordinary level divided by 10^decades (1 to 9), the resolution
// coarser by as much.
void MetDivideLevels(int16_t decades, WvRecord& rec, int16_t logIndex);
// Coarsens the resolution when `ratio` (twice the value's distance from the
// offset over the full scale) asks for coarser steps.
void MetCoarsenResolution(WvRecord& rec, int16_t logIndex, double ratio);
// Moves the offset to `centre` and the levels with it; false when the levels
// would leave the full scale.
bool MetRecentreTrace(double centre, WvRecord& rec, int16_t logIndex);
// The reading's value as a level of its trace (not measured while `missed`
// is above 0 or when there is no finite value).
int32_t MetValueToLevel(WvRecord& rec, const ReadingRecord& reading, int32_t missed);

}  // namespace zk
