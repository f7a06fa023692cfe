// The event loop run the way the program's own waits run it, until what a
// test waits for has come: a reply on the bus, the simulated instrument's
// bytes, a timer of the program.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace zk::test {

// Pumps events until `done` holds; false after `ms` without it.
inline bool pumpUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > ms) return false;
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}

}  // namespace zk::test
