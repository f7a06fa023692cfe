// Helpers that touch the user's system or memory blocks.
#pragma once

#include <cstdint>

namespace zk {

// The user's locale measures in the metric system (the page layout chooses
// millimetres or inches by it).
bool GeneralIsMetric();
// Frees the movable memory block of a non-zero handle and sets it to 0.
void GeneralFreeGlobal(uint32_t& handle);

}  // namespace zk
