/*
 * Both readings go through one shared source, built on first use, so replacing its functions
 * affects all later calls.
 */
#include "clock/clock.h"

#include <chrono>

namespace zk {

ClockSource& clockSource() {
  static ClockSource source{
      [] {
        // The count starts at an arbitrary point; only differences between readings mean anything.
        return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
      },
      [] { return QDateTime::currentDateTime(); }};
  return source;
}

int64_t ClockSteadyMs() { return clockSource().steadyMs(); }
QDateTime ClockNow() { return clockSource().now(); }

}  // namespace zk
