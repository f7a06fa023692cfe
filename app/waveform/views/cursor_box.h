// The cursor-value box under the data block in the right column, and the
// cursors themselves.
#pragma once

#include <cstdint>

namespace zk {

class PictureBox;

// The box's place in the right column from `cursor` (moved down).
void WavPlaceCursorBox(PictureBox& box, int16_t w, int32_t& cursor, bool atStart);

}  // namespace zk
