// The range of an M4x reading, derived from the instrument's actual setup:
// the decade of the range, the unit, the reference of a dBm unit and whether
// the input ranges by itself.
#pragma once

#include <cstdint>

#include "services/core/general/bytes.h"

namespace zk {

struct MeterRange {
  int16_t step = 0;     // decade exponent of the range, from -2 up; kept as given for input 1
  int16_t second = -1;  // 5 a 50-ohm dBm unit, 6 a 600-ohm one, else -1
  int16_t unit = 0;     // unit index
  bool autoRange = false;
};

// Input 0 (A) or 1 (B) of the M41, M42 and M43 from a setup; a byte beyond
// an item's end reads as 0.
void InstrMeterRangeFromSetup(const ByteArray& setup, int16_t input, MeterRange& range);
// The same from the actual setup the mode query read last.
void InstrMeterRangeFromSetup(int16_t input, MeterRange& range);

}  // namespace zk
