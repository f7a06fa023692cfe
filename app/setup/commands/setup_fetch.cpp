/*
 * Fetches the chosen setups from the instrument into setup windows. The choice is left in the
 * shared setupSelection() flags, which SetFetchSelected goes through in order, reading each memory
 * with SetFetchToWindow. Where the fetch replaces the active setup, that setup is owed first and
 * programmed back after the loop, also when the loop ended early.
 */
#include "setup/commands/setup_fetch.h"

#include <algorithm>

#include "link/comm/interval.h"
#include "link/comm/line_watch.h"
#include "link/commands/commands_text_ids.h"
#include "link/commands/memories/setup_memories.h"
#include "link/commands/setup/setup_commands.h"
#include "link/commands/setup/setup_items.h"
#include "services/core/texts/lang.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"
#include "setup/commands/active_setup.h"
#include "setup/data/setup_hooks.h"
#include "setup/data/setup_selection.h"
#include "setup/data/setup_text_ids.h"
#include "setup/dialogs/memory_dialogs.h"
#include "setup/views/setup_window.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// The wait after a memory that could not be read.
constexpr int32_t kAfterErrorMs = 100;

// With fewer than two memories there is nothing to ask, so memory 0 is chosen without the dialog.
bool chooseSetups() {
  SetupFlags& flags = setupSelection();
  if (SetupMemoryCount() < 2) {
    flags[0] = true;
    return true;
  }
  return SetShowFetchDialog() == kDialogAccepted;
}

}  // namespace

void SetGetSetupsCommand() {
  StatSetBusy();
  // The destructor gives the ready call on each way out, matching the busy call above.
  struct Ready {
    ~Ready() { StatSetReady(); }
  } ready;
  if (chooseSetups()) SetFetchSelected();
}

// Returns the window's number, 0 for an empty memory, or -1 when the fetch should not go on.
int16_t SetFetchToWindow(int16_t memory, bool showEmpty, bool direct) {
  if (!linkState().connected) return -1;
  ByteArray setup;
  const LinkError e = SetQueryMemory(memory, setup, direct);
  SetProgressOneSetup(setup);
  if (e != kLinkOk) {
    IntervalWait(kAfterErrorMs);
    if (e == kSetupMemoryEmpty) {
      if (showEmpty) MsgShowById1(setup_text::kMemoryEmpty, SetMemoryCaption(memory));
      return 0;
    }
    SetReportLinkError(e);
    return -1;
  }
  const int16_t n = SuWinGet(
      memory,
      [memory, &setup](SetupRecord& r, int16_t window) {
        const auto type = static_cast<InstrumentModel>(WindowInstrumentGet(window));
        r.memory = memory;
        r.date = InstrSetupDate(setup, type);
        r.setupBlock = setup;
        bool found = false;
        QString name = InstrSetupName(setup, type, found);
        while (name.endsWith(u' ')) name.chop(1);
        r.name = name;
        // The block itself tells whether it holds a name, and its head.
        SetUpdateNameFlag(r);
      },
      true);
  // 0 would tell the caller that the memory was empty, so getting no window becomes -1.
  return n != 0 ? n : int16_t{-1};
}

void SetFetchSelected() {
  const int16_t c = SetupMemoryCount();
  const bool direct = SetDirectMode();
  const SetupFlags& flags = setupSelection();
  const int16_t last = static_cast<int16_t>(std::min<int>(c + 1, kSetupMemories - 1));
  // The number of memories chosen. With c = 10, k = 3 has empty memories told and k = 10 does not;
  // a single memory is told in any case.
  int16_t k = 0;
  for (int16_t n = 0; n <= last; ++n) k = static_cast<int16_t>(k + (flags[std::size_t(n)] ? 1 : 0));
  // When every memory was chosen, the empty ones are passed over silently.
  const bool showEmpty = k != c || c == 1;
  // When memory 0 is itself chosen it is read first in the loop, so reading it here as well would
  // be a wasted transfer.
  const bool keep = !direct && !flags[0];
  const InstrumentModel model = linkState().model;
  int32_t total = InstrSetupsTotalSize(model, flags);
  // Keeping the active setup costs two more transfers, reading it and programming it back. With
  // memory 0 among several chosen, only the way back is added.
  if (keep) {
    total += 2 * InstrSetupSize(model);
  } else if (k > 1 && !direct) {
    total += InstrSetupSize(model);
  }
  ProgressStart(total);
  // SetSaveActive has already told the error and stopped the progress bar, and transferStart has
  // not run yet, so nothing is left to undo.
  if (!SetSaveActive(keep)) return;
  SetupHooks& hooks = setupHooks();
  hooks.transferStart(k);
  bool first = true;
  for (int16_t n = 0; n <= last; ++n) {
    if (flags[std::size_t(n)]) {
      // Stopped (or the program ending, or its window closed) before or
      // in the pause: no memory more is recalled before the user's own
      // setup goes back.
      if (!first && !IntervalPauseToSecondTick(hooks.transferIsRunning)) break;
      first = false;
      const int16_t w = SetFetchToWindow(n, showEmpty, direct);
      StatClearMessage();
      // Only a negative result ends the fetch; an empty memory gives 0 and the next one follows.
      if (w < 0) break;
      // Memory 0 comes first in the loop, so its setup is owed before another memory is recalled
      // over it.
      if (n == 0 && k > 1 && w > 0) SetOweActive(SetRecord(w).setupBlock);
    }
    if (!hooks.transferIsRunning()) break;
  }
  hooks.transferStop();
  // Comes before ProgressStop because the total counts this transfer too.
  SetProgramBack();
  ProgressStop();
}

}  // namespace zk
