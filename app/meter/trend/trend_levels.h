// The levels of a trend trace: a reading's value turned into a level of its
// trace, appended, and the trace's resolution and centre adapted when a
// value no longer fits. A trace takes the step of its finest value while
// its levels lie within kLevelReach of the offset, about 2 * 10^9 steps, so
// that a reading from near 0 to the top of any range keeps every value's
// digits; only beyond that is the step coarsened, each earlier level
// rounded to the coarser step. Every change that alters stored levels or scales is
// written to the reading log under the reading's log index, so a restore
// replays the same arithmetic.
#pragma once

#include <cstdint>

#include "meter/data/reading_table.h"
#include "zksignal.h"

namespace zk {

// Levels a trend trace spans at least, -8191 to 8191 around its offset; its
// full scale grows with the span of its levels.
inline constexpr int32_t kTrendFullScale = 16383;
// The farthest a level lies from the offset: within 32 bits, with room for
// the special levels above it.
inline constexpr int64_t kLevelReach = 2'000'000'000;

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
// Every ordinary level of the three curves divided by `divisor`, rounded
// half away from 0 (what a reading log's divide record does too).
void MetDivideTraceLevels(WvCurve* curves, int32_t divisor);
// Every ordinary level of the three curves multiplied by `factor` (2 to
// 10^9), held within kLevelReach of 0 (what a reading log's multiply record
// does too).
void MetMultiplyTraceLevels(WvCurve* curves, int32_t factor);
// Refines the resolution toward 10^exponent, a value's finer digit, by as
// many decades as keep every level and `value` within kLevelReach of the
// offset; nothing while the step is as fine.
void MetRefineToHold(WvRecord& rec, int16_t logIndex, int16_t exponent, double value);
// Coarsens the resolution by the fewest decades at which `value` lies within
// kLevelReach levels of the offset; nothing while it does.
void MetCoarsenToHold(WvRecord& rec, int16_t logIndex, double value);
// Moves the offset to `centre` and the levels with it; false when the levels
// would leave the full scale.
bool MetRecentreTrace(double centre, WvRecord& rec, int16_t logIndex);
// The reading's value as a level of its trace (not measured while `missed`
// is above 0 or when there is no value). The levels draw the trace; the
// values it shows and writes are the points' own (MetNoteWrittenValue).
int32_t MetValueToLevel(WvRecord& rec, const ReadingRecord& reading, int32_t missed);
// The trace's newest point keeps the reading's value as read, with its own
// digits, beside its level; a gap, a mark or no value keeps none.
void MetNoteWrittenValue(const WvRecord& rec, const ReadingRecord& reading, int32_t level, bool gap);

}  // namespace zk
