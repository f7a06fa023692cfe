#include "main/automation/session_bus.h"

#include <QEventLoop>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace zk {
namespace {

bool g_abandoned = false;
bool g_foundSilent = false;

// Shared by the waiting UI thread and the connecting thread, which may
// outlive the wait.
struct Pending {
  std::mutex mutex;
  std::optional<QDBusConnection> bus;
};

constexpr int kPollMs = 20;

}  // namespace

BusAttempt SessionBusWithin(int ms) {
  BusAttempt out;
  // Once one attempt hangs, every later one would queue behind it.
  if (g_abandoned || g_foundSilent) return out;
  auto pending = std::make_shared<Pending>();
  std::thread([pending] {
    QDBusConnection bus = QDBusConnection::sessionBus();
    const std::lock_guard<std::mutex> lock(pending->mutex);
    pending->bus = bus;
  }).detach();
  const auto connected = [&pending] {
    const std::lock_guard<std::mutex> lock(pending->mutex);
    return pending->bus.has_value();
  };

  QEventLoop loop;
  bool timedOut = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (connected()) loop.quit();
  });
  poll.start(kPollMs);
  QTimer::singleShot(ms, &loop, [&] {
    timedOut = true;
    loop.quit();
  });
  // SIGTERM ends every running event loop, this one too (main/term_signal.h).
  loop.exec();
  poll.stop();

  const std::lock_guard<std::mutex> lock(pending->mutex);
  if (pending->bus) {
    out.reach = BusReach::kConnected;
    out.bus = *pending->bus;
    return out;
  }
  g_abandoned = true;
  out.reach = timedOut ? BusReach::kSilent : BusReach::kEnded;
  return out;
}

void SessionBusFoundSilent() {
  g_foundSilent = true;
  // Every bus library finds the session bus through this variable, and
  // refuses at once an address of a transport nobody has. The program
  // starts no other programs, which would inherit it.
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

bool SessionBusAbandoned() { return g_abandoned; }

}  // namespace zk
