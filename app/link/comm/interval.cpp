#include "link/comm/interval.h"

#include <QDateTime>
#include <algorithm>

#include "link/comm/link_hooks.h"
#include "services/core/clock/clock.h"

namespace zk {

void IntervalWait(int32_t ms) {
  for (int32_t remaining = ms; remaining > 0;) {
    const int32_t slice = std::min(remaining, kIntervalSliceMs);
    linkHooks().intervalSlice(slice);
    remaining -= slice;
  }
}

void IntervalWaitSecondTick() {
  const qint64 start = ClockNow().toSecsSinceEpoch();
  for (;;) {
    const QDateTime now = ClockNow();
    if (now.toSecsSinceEpoch() != start) return;
    // Sleeps to the next whole second rather than spinning up to it.
    linkHooks().sleepMs(std::max(1, 1000 - now.time().msec()));
  }
}

}  // namespace zk
