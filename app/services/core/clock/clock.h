// The program's clock: a steady millisecond count for deadlines and waits,
// and the time of day for what the user sees. Both are hooks so that tests
// can script time instead of waiting for it.
#pragma once

#include <QDateTime>
#include <cstdint>
#include <functional>

namespace zk {

int64_t SystemSteadyMs();

struct ClockHooks {
  std::function<int64_t()> steadyMs = SystemSteadyMs;
  std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};
ClockHooks& clockHooks();

int64_t ClockSteadyMs();
QDateTime ClockNow();
// The time as a day number: days since 1899-12-30 with the fraction of the
// day, as documents and the libraries keep dates.
double ClockDayNumber(const QDateTime& time);

}  // namespace zk
