// Labels and units of the readings of the P5x and R3x, which depend on the
// instrument's mode as well as on what it tells of each reading, and which of
// their readings may be chosen.
#pragma once

#include <cstdint>

#include "meter/data/reading_table.h"
#include "zktexts.h"

namespace zk {

// The label's text id in `mode` for the connected model; 0 when the
// reading is not offered.
TextId MetLabelIdP5x(int16_t mode, int16_t readingId, int16_t function, int16_t unit);
// Puts the input prefix of modes 0 and 10 in front of the label and sets the
// unit text and the short label.
void MetPrefixP5x(ReadingRecord& record, int16_t mode, TextId labelId, int16_t input, int16_t unit);
bool MetSelectableP5x(int16_t mode, int16_t readingId);
// How far a reading of the P5x, the R3x or an older model reaches, by its
// number, function and unit code, in any mode.
ReadingReach MetReachP5x(int16_t readingId, int16_t function, int16_t unit);

}  // namespace zk
