#include "link/comm/interval.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "link/comm/link_hooks.h"
#include "services/core/clock/clock.h"

namespace zk {
namespace {

QTimer& tmInterval() {
  static QPointer<QTimer> timer;
  if (timer.isNull()) {
    timer = new QTimer(QCoreApplication::instance());
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, [] { IntervalStop(); });
  }
  return *timer;
}

}  // namespace

void IntervalWait(int32_t ms) {
  for (int32_t remaining = ms; remaining > 0;) {
    const int32_t slice = std::min(remaining, kIntervalSliceMs);
    linkHooks().intervalSlice(slice);
    remaining -= slice;
  }
}

void IntervalStart(int32_t ms) {
  QTimer& timer = tmInterval();
  if (!timer.isActive()) timer.start(std::max(ms, 0));
}

void IntervalStop() { tmInterval().stop(); }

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
