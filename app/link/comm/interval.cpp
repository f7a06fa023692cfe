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

bool IntervalPauseToSecondTick(const std::function<bool()>& going) {
  // How long the pause runs the event loop before it looks at `going`
  // again: the slice does not end early for what it hears.
  constexpr int32_t kLookMs = 50;
  const qint64 start = ClockNow().toSecsSinceEpoch();
  for (;;) {
    if (!going()) return false;
    const QDateTime now = ClockNow();
    if (now.toSecsSinceEpoch() != start) return true;
    linkHooks().intervalSlice(std::min(kLookMs, std::max(1, 1000 - now.time().msec())));
  }
}

}  // namespace zk
