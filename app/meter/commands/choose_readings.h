// Before logging: the readings to log, asked of the instrument, with the
// previous choice carried over and the selection shown only when there is
// something to choose.
#pragma once

#include <cstdint>

#include "meter/data/reading_table.h"

namespace zk {

// The number of chosen readings (0: nothing to log, the user has been told
// why); `chosen` receives them from slot 1 up when `ascending`, else from
// slot 32 down.
int16_t MetChooseReadings(bool ascending, SlotList& chosen);

}  // namespace zk
