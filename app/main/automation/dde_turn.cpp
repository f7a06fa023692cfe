#include "main/automation/dde_turn.h"

#include <QApplication>

#include "main/automation/automation_hooks.h"
#include "main/logo/fm_logo.h"
#include "meter/data/reading_table.h"
#include "meter/log/reading_log_writer.h"
#include "services/ui/host/open_dialogs.h"
#include "services/ui/status/ready_state.h"
#include "transfer/state/transfer_state.h"

namespace zk {
namespace {

// A logging run or a repeated transfer is under way.
bool userCommandGoesOn() {
  // A logging run: its windows and trial update first, then the reading log
  // it writes, which is open only while a run writes it.
  if (meterState().loggingStarting || readingLogState().descriptor >= 0) return true;
  const TransferState& transfer = transferState();
  const bool repeats = transfer.current.acqMode == kAcqContinuous || transfer.current.acqTimes > 1;
  return transfer.running && repeats;
}

// The start logo is the one window of the program's that nobody answers:
// it closes by itself after a few seconds, so commands wait through it for
// start-up to end.
bool onlyTheLogoShows() {
  QWidget* logo = DialogStackTop();
  if (DialogStackCount() != 1 || dynamic_cast<FmLogo*>(logo) == nullptr) return false;
  const QWidget* modal = QApplication::activeModalWidget();
  return (modal == nullptr || modal == logo) && QApplication::activePopupWidget() == nullptr;
}

// A window waits for a person. The toolkit's own dialogs are modal windows
// that the program's dialog stack does not hold, and a menu is a popup.
bool personIsWaitedFor() {
  const bool windowOpen = DialogIsOpen() || QApplication::activeModalWidget() != nullptr ||
                          QApplication::activePopupWidget() != nullptr;
  return windowOpen && !onlyTheLogoShows();
}

}  // namespace

DdeTurn DdeTurnNow() {
  // Start-up waits for a person too (the port dialog of its connect, a box
  // it shows), as long as that person takes: the script hears it at once.
  if (personIsWaitedFor()) return DdeTurn::kRefuse;
  if (!automationHooks().mayRun()) return DdeTurn::kWait;
  if (userCommandGoesOn()) return DdeTurn::kRefuse;
  // The busy state counts nesting: any depth is a command that has not
  // ended, whose waits pump the events that brought this one.
  if (StatBusyDepth() > 0) return DdeTurn::kWait;
  return DdeTurn::kRun;
}

}  // namespace zk
