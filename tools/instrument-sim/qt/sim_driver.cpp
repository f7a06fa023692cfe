/*
 * Each wake-up, from a notifier or the timer, pumps the instrument once and then works out afresh
 * what to wait for next.
 */
#include "sim_driver.h"

#include <algorithm>
#include <chrono>

namespace zk::sim {

SimDriver::SimDriver(Instrument& instrument) : sim_(instrument) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &SimDriver::run);
  if (!sim_.hungUp()) {
    read_ = std::make_unique<QSocketNotifier>(sim_.fd(), QSocketNotifier::Read);
    write_ = std::make_unique<QSocketNotifier>(sim_.fd(), QSocketNotifier::Write);
    write_->setEnabled(false);
    connect(read_.get(), &QSocketNotifier::activated, this, &SimDriver::run);
    connect(write_.get(), &QSocketNotifier::activated, this, &SimDriver::run);
  }
  sim_.setWakeUp([this] { reschedule(); });
  reschedule();
}

// The callback holds `this`, and the instrument is only referenced, so it may live on after the
// driver.
SimDriver::~SimDriver() { sim_.setWakeUp(nullptr); }

void SimDriver::run() {
  sim_.pump();
  reschedule();
}

void SimDriver::reschedule() {
  if (sim_.hungUp()) {
    // The descriptor is closed; a notifier left on it would report it for ever.
    read_.reset();
    write_.reset();
    timer_.stop();
    return;
  }
  // A descriptor with room to write would report so without end, hence only while output is
  // blocked.
  write_->setEnabled(sim_.outputBlocked());
  const std::optional<Clock::time_point> due = sim_.nextDue();
  if (!due) {
    timer_.stop();
    return;
  }
  using namespace std::chrono;
  // Rounded up, so that 0.3 ms waits 1 ms instead of spinning at 0; overdue work gives 0.
  const auto wait = ceil<milliseconds>(*due - Clock::now());
  timer_.start(int(std::clamp<int64_t>(wait.count(), 0, 60'000)));
}

}  // namespace zk::sim
