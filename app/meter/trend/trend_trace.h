// A trend trace: a waveform trace whose record holds one level per update of
// a logged reading, X in seconds. Its set-up, its header in the trace, and
// the scales that keep it in view while levels arrive and once they stop.
// The restore of a reading log builds its traces with the same functions.
#pragma once

#include <cstdint>

#include "meter/data/reading_table.h"
#include "zksignal.h"

namespace zk {

// Sets up a trend record for quantity `entry` (kind 256 + entry): X per point
// the transfer's interval, levels cleared, the resolution from the reading
// when `reading` is given, else unset.
void MetInitLogTrace(int16_t entry, WvRecord& rec, const ReadingRecord* reading);
void MetTraceToWaveHeader(int16_t t, const WvRecord& rec);
// Seconds per division for an interval of x seconds.
double MetXPerDiv(double xPerPoint);
// Y per division that fits the level range (two divisions kept free with
// `reserve`), and the Y centre of that range on its grid.
double MetYPerDiv(const WvRecord& rec, bool reserve);
double MetYCentre(const WvRecord& rec, double yPerDiv);
void MetAdjustYScale(int16_t w, int16_t t, WvRecord& rec, int16_t logIndex);
// The view follows the newest point when it ended at `point`, the newest
// point before the update; a view the user scrolled stays.
void MetScrollToNewest(int16_t w, int32_t point);
// After logging or a restore: the window shows the end of its traces, each
// trace scaled to its level range.
void MetRescaleLoggedTrace(int16_t w);
void MetRescaleWindowTraces(int16_t w);

}  // namespace zk
