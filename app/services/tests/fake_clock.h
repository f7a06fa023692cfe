// A clock that stands still until the test moves it; the system's clock is
// back when it goes out of scope.
#pragma once

#include "clock/clock.h"

namespace zk::test {

class FakeClock {
 public:
  explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)))
      : saved_(clockSource()), start_(std::move(start)) {
    clockSource() = ClockSource{[this] { return ms_; }, [this] { return start_.addMSecs(ms_); }};
  }
  ~FakeClock() { clockSource() = saved_; }
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  void advance(int64_t ms) { ms_ += ms; }

 private:
  ClockSource saved_;
  QDateTime start_;
  int64_t ms_ = 0;
};

}  // namespace zk::test
