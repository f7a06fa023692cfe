// Setup windows in sheet sections: the setup record written into the current
// section, and a window made from one.
#pragma once

#include <cstdint>

#include "zkbase.h"

namespace zk {

// A zksheet code, 0 when written.
int16_t SetSheetWrite(int16_t n, ZkFile& file);
// The window made (0 when none could be had); `status` the first zksheet
// code that failed, 0 when all was read.
int16_t SetSheetLoad(ZkFile& file, int16_t& status);

}  // namespace zk
