/*
 * Reads time through one shared set of hooks, so ClockSteadyMs and ClockNow follow a replaced hook
 * at once, and turns a date and time into a day number.
 */
#include "services/core/clock/clock.h"

#include <chrono>

namespace zk {

int64_t SystemSteadyMs() {
  return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count());
}

ClockHooks& clockHooks() {
  static ClockHooks hooks;
  return hooks;
}

int64_t ClockSteadyMs() { return clockHooks().steadyMs(); }
QDateTime ClockNow() { return clockHooks().now(); }

// Whole days and the fraction are added: 1900-01-01 at 12:00 gives 2 + 43,200,000 / 86,400,000 =
// 2.5.
double ClockDayNumber(const QDateTime& time) {
  static const QDate kDayZero(1899, 12, 30);
  return static_cast<double>(kDayZero.daysTo(time.date())) +
         time.time().msecsSinceStartOfDay() / 86'400'000.0;
}

}  // namespace zk
