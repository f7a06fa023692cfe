#include "main/end_request.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "link/comm/ending.h"
#include "link/comm/late_answer.h"
#include "link/comm/link_state.h"
#include "link/wait/line_wait.h"
#include "main/app_context.h"
#include "main/automation/dde_server.h"
#include "main/startup.h"
#include "services/ui/dialogs/zk_dialog.h"
#include "services/ui/host/open_dialogs.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/status/ready_state.h"

namespace zk {
namespace {

// How often the waiting ending looks whether the command has returned; the
// look runs in whichever event loop turns, the command's own waits too.
constexpr int kLookMs = 20;

struct Pending {
  QTimer* look = nullptr;
  // The longest a reply that keeps coming is waited for.
  QTimer* most = nullptr;
  // Set: the main window's close, run once the command has returned.
  std::function<void()> close;
};
Pending g_pending;

// A command has not returned: it is marked busy, a script's command runs
// (it is not marked busy, and draws its window outside the link's waits),
// or the link waits for the line on a command's behalf.
bool commandRuns() { return StatBusyDepth() > 0 || appContext().ddeCommandRunning || LinkWaitDepth() > 0; }

bool windowWaits() {
  return DialogIsOpen() || QApplication::activeModalWidget() != nullptr ||
         QApplication::activePopupWidget() != nullptr;
}

// Closes a window that waits for a person as its title bar's close does:
// the command that opened it goes on as after Cancel and returns. A form
// of the program's that refuses (a box that wants its answer, a dialog
// whose command still works) is unloaded all the same: nobody is there to
// answer it, and its caller takes no answer for none.
void closeWindow(QWidget* window) {
  if (auto* form = dynamic_cast<ZkDialog*>(window)) {
    if (!form->close()) form->unload();
  } else if (auto* dialog = qobject_cast<QDialog*>(window)) {
    dialog->reject();
  } else {
    window->close();
  }
}

// Every window that waits for a person: an open menu, the modal windows
// from the top down.
void closeWaitingWindows() {
  for (int guard = 0; guard < 64; ++guard) {
    QWidget* window = QApplication::activePopupWidget();
    if (window == nullptr) window = QApplication::activeModalWidget();
    if (window == nullptr) return;
    closeWindow(window);
    // One that stays (a window that is no dialog and ignores its close) is
    // left to close with the program.
    if (window->isVisible()) return;
  }
}

void stopLooking() {
  for (QTimer** timer : {&g_pending.look, &g_pending.most}) {
    if (*timer == nullptr) continue;
    (*timer)->stop();
    (*timer)->deleteLater();
    *timer = nullptr;
  }
}

// What every ending does first: nothing new starts, the command is asked
// to stop. A script's command that waits is answered at once: the program
// ends, or (a close, which the user may still refuse) it is busy.
void askToEnd(bool close) {
  appContext().ending = true;
  DdeServerRefuseFromNow(!close);
  InstrAskToEnd();
}

// A close the user refused: the program runs on as before it.
void callOff() {
  appContext().ending = false;
  InstrEndCalledOff();
  DdeServerRunAgain();
}

void lookAgain() {
  if (ProjShutdownDone()) {
    stopLooking();
    return;
  }
  // A window that came up since waits for nobody either (a close's user
  // is there, and answers it).
  if (!g_pending.close) closeWaitingWindows();
  if (commandRuns() || windowWaits()) return;
  stopLooking();
  if (g_pending.close) {
    // The close asks its questions now: the user is there.
    const std::function<void()> close = std::exchange(g_pending.close, nullptr);
    appContext().ending = false;
    close();
    // Refused: the program runs on.
    if (!ProjShutdownDone() && !ProjEndPending()) callOff();
    return;
  }
  ProjShutdown();
}

// A reply that keeps coming the short class and ten seconds after the
// request is given up: the command returns without waiting for it.
void waitedLongest() {
  if (g_pending.most != nullptr) g_pending.most->stop();
  // Nothing can be sent into a reply, so the rate is not set back: whoever
  // uses the instrument next must know it still speaks at ours.
  if (commandRuns() && !InstrGivenUp())
    MsgWriteStandardError(
        QStringLiteral("%1 gave up a reply the instrument was still sending after %2 seconds; "
                       "the instrument is left at the program's rate.")
            .arg(appContext().appTitle)
            .arg((linkState().shortTimeout + kMostDropMs) / 1000));
  InstrGiveUp();
}

void startLooking() {
  g_pending.look = new QTimer;
  g_pending.look->setInterval(kLookMs);
  QObject::connect(g_pending.look, &QTimer::timeout, g_pending.look, [] { lookAgain(); });
  g_pending.look->start();
  g_pending.most = new QTimer;
  g_pending.most->setSingleShot(true);
  QObject::connect(g_pending.most, &QTimer::timeout, g_pending.most, [] { waitedLongest(); });
  g_pending.most->start(linkState().shortTimeout + kMostDropMs);
}

}  // namespace

void ProjEndOnceReturned() {
  if (ProjShutdownDone()) return;
  // A close that waits becomes this ending: nobody is asked anything.
  g_pending.close = nullptr;
  askToEnd(false);
  closeWaitingWindows();
  if (ProjEndPending()) return;
  if (!commandRuns() && !windowWaits()) {
    ProjShutdown();
    return;
  }
  startLooking();
}

void ProjCloseOnceReturned(std::function<void()> close) {
  if (ProjShutdownDone() || ProjEndPending()) return;
  g_pending.close = std::move(close);
  askToEnd(true);
  startLooking();
}

bool ProjEndPending() { return g_pending.look != nullptr; }

bool ProjEndingPending() { return ProjEndPending() && !g_pending.close; }

bool ProjEndReached() {
  if (ProjEndPending() && !commandRuns()) {
    stopLooking();
    if (g_pending.close) {
      g_pending.close = nullptr;
      callOff();
    } else {
      ProjShutdown();
    }
  }
  return ProjShutdownDone();
}

void ProjEndForget() {
  stopLooking();
  g_pending.close = nullptr;
}

}  // namespace zk
