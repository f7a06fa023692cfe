/*
 * Checks that a fake clock replaces both the steady and the calendar time while it lives, and that
 * the system's time returns after it.
 */
#include "services/core/clock/clock.h"

#include <gtest/gtest.h>

#include "zktest/fake_clock.h"

namespace zk {
namespace {

TEST(Clock, AFakeClockMovesOnlyWhenToldAndTheSystemClockComesBack) {
  const int64_t before = ClockSteadyMs();
  {
    test::FakeClock clock;
    EXPECT_EQ(ClockSteadyMs(), 0);
    clock.advance(1500);
    EXPECT_EQ(ClockSteadyMs(), 1500);
    // The calendar moves by the same 1500 ms, from 03:04:05.000 to 03:04:06.500.
    EXPECT_EQ(ClockNow(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 6, 500)));
  }
  EXPECT_GE(ClockSteadyMs(), before);
  EXPECT_GT(ClockNow().date().year(), 2000);
}

}  // namespace
}  // namespace zk
