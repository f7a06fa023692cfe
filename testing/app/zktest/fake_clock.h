// A clock that stands still until the test moves it; the system's clock is
// back when it goes out of scope.
#pragma once

#include "services/core/clock/clock.h"
#include "services/core/hooks/scoped_hooks.h"

namespace zk::test {

class FakeClock {
 public:
  explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)))
      : start_(std::move(start)) {
    hooks_->steadyMs = [this] { return ms_; };
    hooks_->now = [this] { return start_.addMSecs(ms_); };
  }

  void advance(int64_t ms) { ms_ += ms; }

 private:
  ScopedHooks<ClockHooks> hooks_{clockHooks()};
  QDateTime start_;
  int64_t ms_ = 0;
};

}  // namespace zk::test
