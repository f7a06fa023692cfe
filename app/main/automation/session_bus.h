// The session bus, reached within a bounded time. A bus that takes the
// connection and then never answers (a stopped or wedged daemon) would hold
// the program at start-up for ever, deaf even to SIGTERM: the connection is
// made on a thread of its own while the UI thread waits in an event loop,
// which a request to end leaves as every other wait does.
#pragma once

#include <QDBusConnection>

namespace zk {

// A healthy daemon answers at once; this only bounds one that does not.
inline constexpr int kBusAnswerMs = 10000;

enum class BusReach {
  kConnected,  // `bus` is connected (or there is no bus: `bus` says why)
  kSilent,     // nothing answered within the time
  kEnded,      // the program was asked to end while it waited
};

struct BusAttempt {
  BusReach reach = BusReach::kSilent;
  QDBusConnection bus{QStringLiteral("zk-no-bus")};
};

// The user's session bus, waited for at most `ms`.
BusAttempt SessionBusWithin(int ms = kBusAnswerMs);

// The probe before the toolkit started found the bus silent (main,
// automation/bus_probe.h): the toolkit and every library below it are
// pointed away from it, so that none of them waits for it, and
// SessionBusWithin gives kSilent without trying it again.
void SessionBusFoundSilent();

// A connection attempt was left waiting: the toolkit's bus thread is stuck
// in it and would hold the process's end, so the program ends without
// waiting for it (main).
bool SessionBusAbandoned();

}  // namespace zk
