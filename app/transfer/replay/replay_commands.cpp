#include "transfer/replay/replay_commands.h"

#include "screen/commands/fetch_hooks.h"
#include "services/ui/commands/command_registry.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "transfer/replay/fm_rp_sel.h"
#include "transfer/replay/fm_rp_view.h"
#include "transfer/replay/replay_transfer.h"
#include "waveform/commands/acquisition_hooks.h"
#include "windows/lifecycle/busy_scope.h"

namespace zk {

void SequenceReplayCommand() {
  BusyScope busy;
  FmRpSel form;
  if (DialogShowModal(&form) == kDialogAccepted) RpDispRps(replayRequest());
}

void SequenceViewReplayCommand() {
  BusyScope busy;
  FmRpView form;
  DialogShowModal(&form);
}

void ReplayInstall() {
  SequenceResetRequest();
  CommandWorker(Cmd::kDisplayReplay) = SequenceReplayCommand;
  CommandWorker(Cmd::kViewReplay) = SequenceViewReplayCommand;
  // A screen request for frames takes only the screen; a waveform source
  // for frames takes inputs A and B as the selection has them.
  screenFetchHooks().replay = [](const ScreenRequest& r) {
    RpDispRps({true, false, false, r.from, r.to, r.mode});
  };
  acquisitionHooks().readReplays = [](const WvSource& s, bool inputA, bool inputB) {
    RpDispRps({false, inputA, inputB, s.replayFrom, s.replayTo, s.rangeOption});
  };
}

}  // namespace zk
