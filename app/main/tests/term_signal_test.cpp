// SIGTERM, SIGHUP and SIGINT reach the UI thread as a call; a signal that was
// ignored when the program started stays ignored.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <cstring>

#include "main/term_signal.h"

namespace {

// Runs the event loop until `calls` is no longer 0, at most `ms`.
void pumpUntilCalled(const int& calls, int ms) {
  QElapsedTimer waited;
  waited.start();
  while (calls == 0 && waited.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

__sighandler_t dispositionOf(int signal) {
  struct sigaction now {};
  ::sigaction(signal, nullptr, &now);
  return now.sa_handler;
}

TEST(TermSignalTest, EachSignalRunsTheHandlerOnTheEventLoop) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    // However the tests were started.
    ASSERT_NE(::signal(signal, SIG_DFL), SIG_ERR);
    int calls = 0;
    {
      zk::TermSignalNotifier notifier([&calls] { ++calls; });
      ASSERT_EQ(std::raise(signal), 0);
      EXPECT_EQ(calls, 0) << "nothing runs inside the signal handler";
      pumpUntilCalled(calls, 10000);
      EXPECT_EQ(calls, 1);
    }
    EXPECT_EQ(dispositionOf(signal), SIG_DFL) << "the disposition before it is given back";
  }
}

// nohup starts the program with SIGHUP ignored, a shell's background job
// with SIGINT ignored: whoever started it asked for that.
TEST(TermSignalTest, ASignalIgnoredBeforeStaysIgnored) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    ASSERT_NE(::signal(signal, SIG_IGN), SIG_ERR);
    int calls = 0;
    {
      zk::TermSignalNotifier notifier([&calls] { ++calls; });
      EXPECT_EQ(dispositionOf(signal), SIG_IGN);
      ASSERT_EQ(std::raise(signal), 0);
      pumpUntilCalled(calls, 500);
      EXPECT_EQ(calls, 0);
    }
    EXPECT_EQ(dispositionOf(signal), SIG_IGN);
    ::signal(signal, SIG_DFL);
  }
}

}  // namespace
