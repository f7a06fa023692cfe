// Labels, units and display formats of the readings of the M41, M42 and
// M43, from the numbers by which the instrument describes each reading, and
// which of their readings may be chosen.
#pragma once

#include <cstdint>

#include "meter/data/reading_table.h"

namespace zk {

// What the instrument tells of one reading besides its number.
struct ReadingCodes {
  int16_t input = 0;
  int16_t unit = 0;
  int16_t function = 0;
  int16_t flag = 0;
};

// Fill label, unit text, display format, reach and short label of a record
// whose reading number is set: the M41 and M42, and the M43.
void MetDecodeM4x(ReadingRecord& record, const ReadingCodes& codes);
void MetDecodeM43(ReadingRecord& record, const ReadingCodes& codes);

// The second display's readings of the M41 are not offered.
bool MetSelectableM4x(int16_t readingId);
bool MetSelectableM43(int16_t readingId);

}  // namespace zk
