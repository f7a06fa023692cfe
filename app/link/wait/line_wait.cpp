#include "link/wait/line_wait.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "services/core/events/event_nesting.h"

namespace zk {
namespace {

// A descriptor that keeps saying "ready" while the port refuses (output held
// by XOFF still reads as writable) is watched again only after this pause,
// so such a wait does not spin.
constexpr int kQuietPauseMs = 2;

// What QEventLoop::exec gives when the program is leaving its loops.
constexpr int kLoopRefused = -1;
bool g_waitsEnded = false;

std::vector<QEventLoop*>& running() {
  static std::vector<QEventLoop*> loops;
  return loops;
}

}  // namespace

bool LinkWaitUntil(const std::function<bool()>& done, const WaitWatch& watch, int32_t limitMs) {
  if (done()) return true;
  QEventLoop loop;
  bool expired = false;
  bool descriptorWoke = false;

  QTimer limit;
  limit.setSingleShot(true);
  limit.setTimerType(Qt::PreciseTimer);
  QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
    expired = true;
    loop.quit();
  });
  if (limitMs >= 0) limit.start(limitMs);

  QTimer recheck;
  recheck.setTimerType(Qt::PreciseTimer);
  QObject::connect(&recheck, &QTimer::timeout, &loop, &QEventLoop::quit);
  if (watch.recheckMs > 0) recheck.start(watch.recheckMs);

  std::unique_ptr<QSocketNotifier> readable;
  std::unique_ptr<QSocketNotifier> writable;
  auto woke = [&] {
    descriptorWoke = true;
    loop.quit();
  };
  if (watch.descriptor >= 0) {
    readable = std::make_unique<QSocketNotifier>(watch.descriptor, QSocketNotifier::Read);
    QObject::connect(readable.get(), &QSocketNotifier::activated, &loop, woke);
    if (watch.forRoom) {
      writable = std::make_unique<QSocketNotifier>(watch.descriptor, QSocketNotifier::Write);
      QObject::connect(writable.get(), &QSocketNotifier::activated, &loop, woke);
    }
  }
  auto listen = [&](bool on) {
    if (readable) readable->setEnabled(on);
    if (writable) writable->setEnabled(on);
  };
  QTimer pause;
  pause.setSingleShot(true);
  QObject::connect(&pause, &QTimer::timeout, &loop, [&] { listen(true); });

  running().push_back(&loop);
  bool result = false;
  for (;;) {
    result = done();
    if (result || expired) break;
    descriptorWoke = false;
    // Once the program leaves its event loops every further exec returns at
    // once; waiting on would spin for ever.
    {
      // What the loop runs is not the waiting code's own.
      const EventNestingScope nesting;
      g_waitsEnded = loop.exec() == kLoopRefused;
    }
    if (g_waitsEnded) {
      result = done();
      break;
    }
    if (descriptorWoke && !done()) {
      if (watch.onIdleWake) watch.onIdleWake();
      listen(false);
      pause.start(kQuietPauseMs);
    }
  }
  auto& loops = running();
  loops.erase(std::remove(loops.begin(), loops.end(), &loop), loops.end());
  return result;
}

void LinkWaitFor(int32_t ms) {
  if (ms <= 0) return;
  LinkWaitUntil([] { return false; }, WaitWatch{}, ms);
}

void LinkWakeWaits() {
  for (QEventLoop* loop : running()) loop->quit();
}

int LinkWaitDepth() { return static_cast<int>(running().size()); }

bool LinkWaitsEnded() { return g_waitsEnded; }

}  // namespace zk
