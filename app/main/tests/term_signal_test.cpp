// SIGTERM reaches the UI thread as a call.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>

#include "main/term_signal.h"

namespace {

TEST(TermSignalTest, TheSignalRunsTheHandlerOnTheEventLoop) {
  int calls = 0;
  {
    zk::TermSignalNotifier notifier([&calls] { ++calls; });
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_EQ(calls, 0) << "nothing runs inside the signal handler";
    QElapsedTimer waited;
    waited.start();
    while (calls == 0 && waited.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(calls, 1);
  }
}

}  // namespace
