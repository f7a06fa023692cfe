// How a table tells a group of meter readings from an instrument's record.
// A table keeps no trend flag, and a trend and an instrument's long-time
// record can hold the same samples, yet they are dated and labelled apart:
// a trend when its first reading was taken, its labels at the digits of
// their division; a record when it ends, its labels at the digits of its
// step. A group of readings is written with the widest Y Size the format
// takes, 2^31 levels, which no instrument's record has (8 or 16 bits) and
// a spreadsheet keeps as it keeps any number.
#pragma once

#include <cstdint>

namespace zk {

inline constexpr int32_t kReadingsFullScale = INT32_MAX;

}  // namespace zk
