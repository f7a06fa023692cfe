// One update of a logging run in one trend window: the readings' fresh values
// appended to their traces (with not-measured levels for the intervals that
// were missed), the steps written to the log, the scales adapted and the
// window redrawn.
#pragma once

#include <cstdint>

#include "meter/data/reading_table.h"

namespace zk {

// Whole intervals between the reading's last logged value and the latest
// values, by the steady clock.
int32_t MetMissedIntervals(int16_t slot);
// The window number; 0 to stop; -1 or -2 as MetCreateLogWindow gives them
// when a full trace starts a new window.
int16_t MetAppendToWindow(const SlotList& list, int16_t window);
// Every listed reading's trace emptied, its extremes unset.
void MetClearLogTraces(const SlotList& list);
// When one update took longer than the interval, the interval and every
// trace's X per point become that time.
void MetAdaptInterval(const SlotList& list);
bool MetRedrawLogWindow(int16_t w, bool full);

}  // namespace zk
