// The waveform windows that show logged readings: one window for the listed
// readings (at most four traces), each reading a trace of its own with its
// first level appended.
#pragma once

#include <cstdint>

#include "meter/data/reading_table.h"

namespace zk {

// Results of MetCreateLogWindow besides a window number.
inline constexpr int16_t kLogWindowNone = -2;      // no window to be had, or it logs already
inline constexpr int16_t kLogWindowNotShown = -1;  // or no memory for a first level

// The first slot whose selected reading logs into window w; -1 when none.
int16_t MetWindowLogsReading(int16_t w);
// A window for the listed readings (the first four), tried first at
// `window`; the window number, or a result above.
int16_t MetCreateLogWindow(const SlotList& list, bool overwrite, int16_t window);
// While logging starts the trial points are not drawn.
void MetHideLogPoints(int16_t w);

}  // namespace zk
