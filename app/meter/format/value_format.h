// The display texts of fetched values: the digits of each listed reading
// and its unit with the engineering prefix.
#pragma once

#include <cstdint>

#include "meter/data/reading_table.h"

namespace zk {

// Display value and prefixed unit of each listed reading; a reading without
// a value text gets neither.
void MetFormatValues(const SlotList& chosen);
// The record's display value; gives the engineering exponent of its prefix.
int16_t MetFormatValue(ReadingRecord& record);

}  // namespace zk
