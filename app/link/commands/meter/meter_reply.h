// The reply of "QM" (all readings): up to 32 groups of seven comma-separated
// fields each: reading number, valid flag (1 measured), input or group code,
// unit code, function code, flag and the value as a number text.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "services/core/general/bytes.h"

namespace zk {

inline constexpr int kMaxReadingGroups = 32;
inline constexpr int kReadingGroupFields = 7;

struct ReadingGroup {
  int16_t readingId = 0;
  int16_t valid = 0;
  int16_t input = 0;
  int16_t unit = 0;
  int16_t function = 0;
  int16_t flag = 0;
  QString numberText;
};

// The groups of a reply line (its CR, if any, is not part of the last
// field). Reading stops at the first field without a comma after it, the
// reply taken as ending with one: a reading number without one is not
// stored; a group cut short keeps the fields before, the rest 0 or empty.
// Fields 1 to 6 are numbers rounded to 16 bits (0 when not a number).
std::vector<ReadingGroup> InstrParseReadings(const ByteArray& reply);

}  // namespace zk
