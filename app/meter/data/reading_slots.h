// Where a reading of the M41, M42 and M43 goes in the table: each reading
// number has its slot, so that readings keep their order whatever order the
// instrument sends them in.
#pragma once

#include <cstdint>

namespace zk {

// The slot (1 to 32) of a reading number. While a script's command runs only
// the two main readings keep their own slots (1 and 3); every other number
// shares slot 18, so the M41 below firmware 2.0 is asked for those two only.
int16_t MetReadingSlot(int16_t readingId, bool scriptCommand);

// The single queries of the M41 below firmware 2.0 ask the reading numbers
// whose slot lies up to here.
inline constexpr int16_t kLastSingleQuerySlot = 17;

}  // namespace zk
