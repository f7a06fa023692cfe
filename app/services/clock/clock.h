// The program's clock: a steady millisecond count for deadlines and waits,
// and the time of day for what the user sees. Both are replaceable so that
// tests can script time instead of waiting for it.
#pragma once

#include <QDateTime>
#include <cstdint>
#include <functional>

namespace zk {

struct ClockSource {
  std::function<int64_t()> steadyMs;
  std::function<QDateTime()> now;
};

// The source in use; by default the system's clocks.
ClockSource& clockSource();
int64_t ClockSteadyMs();
QDateTime ClockNow();

}  // namespace zk
