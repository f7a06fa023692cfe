// A logging run: the readings chosen, their trend windows made, a trial
// update that sets the interval, then one update per interval until the
// count is reached, Stop is given or a window fails, each update committed
// to the reading log.
#pragma once

#include <cstdint>

#include "meter/data/reading_table.h"

namespace zk {

// Instrument > Meter readings and the transfer dialog's start for the meter
// kind: the run inside the busy state.
void MetStartLogging();
void MetRunLogging();
void MetLoggingLoop(const SlotList& list, bool multiple, bool overwrite);
bool MetOpenLogWindows(const SlotList& list, bool multiple, bool overwrite, int16_t& window);
bool MetLogUpdate(const SlotList& list, bool multiple, int16_t& window);
// What a window's result means for the run; false ends it.
bool MetWindowResult(int16_t result, const SlotList& list, int16_t window);
// The trend windows leave their logging state: rescaled, drawn in full, their
// spectra computed again.
void MetFinishLogging();

}  // namespace zk
