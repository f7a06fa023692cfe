#include "main/end_request.h"

#include <QElapsedTimer>
#include <QTimer>

#include "link/comm/comm_layer.h"
#include "link/comm/late_answer.h"
#include "link/comm/link_state.h"
#include "link/exchange/cut_exchange.h"
#include "link/wait/line_wait.h"
#include "main/app_context.h"
#include "main/startup.h"
#include "services/ui/host/open_dialogs.h"
#include "services/ui/status/ready_state.h"

namespace zk {
namespace {

// How often the waiting ending looks whether the command has returned and
// whether the line moves; the look runs in whichever event loop turns, the
// command's own waits too.
constexpr int kLookMs = 20;

struct Pending {
  QTimer* look = nullptr;
  QElapsedTimer since;  // since the request
  QElapsedTimer quiet;  // since the line last moved
  int32_t lastLeftMs = 0;
};
Pending g_pending;

// A command has not returned: it is marked busy, a script's command runs
// (it is not marked busy, and draws its window outside the link's waits),
// or the link waits for the line on a command's behalf.
bool commandRuns() { return StatBusyDepth() > 0 || appContext().ddeCommandRunning || LinkWaitDepth() > 0; }

void stopLooking() {
  if (g_pending.look == nullptr) return;
  g_pending.look->stop();
  g_pending.look->deleteLater();
  g_pending.look = nullptr;
}

void lookAgain() {
  if (ProjShutdownDone()) {
    stopLooking();
    return;
  }
  if (!commandRuns() || DialogIsOpen()) {
    stopLooking();
    ProjShutdown();
    return;
  }
  // The exchange's time-out starts again whenever bytes move; between
  // exchanges the command goes on by itself.
  const int32_t leftMs = CommTimerLeftMs();
  if (!CommTimerRunning() || leftMs > g_pending.lastLeftMs) g_pending.quiet.start();
  g_pending.lastLeftMs = leftMs;
  const int32_t shortMs = linkState().shortTimeout;
  if (g_pending.quiet.elapsed() < shortMs && g_pending.since.elapsed() < shortMs + kMostDropMs) return;
  // The instrument has kept the command from returning as long as an
  // ending waits for a silent instrument (or drains a reply that keeps
  // coming): the disconnect ends the command's exchange in its place and
  // waits only for an answer under way.
  stopLooking();
  InstrEndingWaitedOut();
  ProjShutdown();
}

}  // namespace

void ProjEndOnceReturned() {
  if (ProjShutdownDone() || ProjEndPending()) return;
  appContext().ending = true;
  if (!commandRuns() || DialogIsOpen()) {
    ProjShutdown();
    return;
  }
  g_pending.since.start();
  g_pending.quiet.start();
  g_pending.lastLeftMs = CommTimerLeftMs();
  g_pending.look = new QTimer;
  g_pending.look->setInterval(kLookMs);
  QObject::connect(g_pending.look, &QTimer::timeout, g_pending.look, [] { lookAgain(); });
  g_pending.look->start();
}

bool ProjEndPending() { return g_pending.look != nullptr; }

bool ProjEndReached() {
  if (ProjEndPending() && !commandRuns()) {
    stopLooking();
    ProjShutdown();
  }
  return ProjShutdownDone();
}

void ProjEndForget() { stopLooking(); }

}  // namespace zk
