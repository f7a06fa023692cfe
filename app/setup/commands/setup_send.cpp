#include "setup/commands/setup_send.h"

#include <algorithm>
#include <vector>

#include "link/comm/line_watch.h"
#include "link/commands/commands_text_ids.h"
#include "link/commands/memories/setup_memories.h"
#include "link/commands/setup/setup_commands.h"
#include "link/commands/setup/setup_items.h"
#include "link/commands/status/status_commands.h"
#include "link/identity/identity.h"
#include "services/core/texts/lang.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"
#include "setup/commands/active_setup.h"
#include "setup/data/send_table.h"
#include "setup/data/setup_hooks.h"
#include "setup/data/setup_selection.h"
#include "setup/data/setup_text_ids.h"
#include "setup/dialogs/fm_su_sel_snd.h"
#include "setup/views/setup_window.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lists/window_list.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// The setup windows, oldest first.
std::vector<int16_t> setupWindowsByAge() {
  WindowListOfKinds(kKindSetup, false);
  std::vector<int16_t> windows;
  const WindowList& list = windowList();
  for (int i = 0; i < list.count; ++i) windows.push_back(list.at(i));
  std::stable_sort(windows.begin(), windows.end(),
                   [](int16_t a, int16_t b) { return WindowCreatedGet(a) < WindowCreatedGet(b); });
  return windows;
}

// The window's setup with the name the window gives it, as it is sent.
const ByteArray& namedBlock(int16_t n) {
  SetupRecord& r = SetRecord(n);
  const auto type = static_cast<InstrumentModel>(WindowInstrumentGet(n));
  if (ModelFamilyOf(type) == ModelFamily::kR3x) {
    // The R3x keeps its time in front of the name.
    r.setupBlock = InstrSetupReplaceTextKeep(r.setupBlock, kItemName,
                                             InstrSetupMergeName2(r.setupBlock, type, r.name), r.nameHead);
  } else {
    r.setupBlock = InstrSetupWithName(r.setupBlock, type, r.name);
  }
  return r.setupBlock;
}

}  // namespace

void SetSendSetupsCommand() {
  StatSetBusy();
  struct Ready {
    ~Ready() { StatSetReady(); }
  } ready;
  SetChooseSendTargets();
}

void SetChooseSendTargets() {
  SetupSendTable& table = setupSendTable();
  const std::vector<int16_t> windows = setupWindowsByAge();
  table = SetupSendTable{};
  for (std::size_t i = 0; i < windows.size() && i < table.rows.size(); ++i) {
    SetupSendRow& row = table.rows[i];
    row.window = windows[i];
    row.caption = WindowCaptionGet(windows[i]);
    row.target = SetRecord(windows[i]).memory;
    row.created = WindowCreatedGet(windows[i]);
    row.send = true;
  }
  table.count = static_cast<int16_t>(std::min(windows.size(), table.rows.size()));
  if (table.count == 0) return;
  const int16_t c = SetupMemoryCount();
  if (table.count > 1 || c > 1) {
    if (SetShowSendDialog() != kDialogAccepted) return;
  } else {
    // A memory from a file that the model does not have goes to the active
    // setup, as the dialog would send it.
    table.rows[0].target = SetClampTarget(table.rows[0].target, c);
  }
  SetSendSelected();
}

LinkError SetSendOne(int16_t n, int16_t target, bool direct) {
  MsgStatus(LangText1(commands_text::kTransferringTo, SetMemoryCaption(target)));
  const ByteArray& block = namedBlock(n);
  if (direct) return InstrProgramSetup(block, target);
  const LinkError e = InstrProgramSetup(block, 0);
  if (e != kLinkOk || target == 0) return e;
  return InstrSaveSetup(target, false);
}

void SetSendSelected() {
  SetupSendTable& table = setupSendTable();
  if (table.count < 1) return;
  const bool direct = SetDirectMode();
  // Each memory sent passes through the active setup, which is owed from
  // then on: the instrument's own, read first, or the window's meant for it
  // when one is sent there (last), so that a send stopped or ended before
  // that still leaves it there.
  bool keep = !direct;
  for (const SetupSendRow& row : table.rows) {
    if (row.send && row.target == 0) keep = false;
  }
  const InstrumentModel model = linkState().model;
  std::array<SetupSendEntry, kSetupSendEntries> entries{};
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i] = {table.rows[i].window, table.rows[i].send};
  int32_t total = InstrSetupDocsBytes(
      entries, [](int16_t n) { return static_cast<int32_t>(SetRecord(n).setupBlock.size()); });
  if (keep) total += 2 * InstrSetupSize(model);
  ProgressStart(total);
  if (!SetSaveActive(keep)) return;
  for (const SetupSendRow& row : table.rows) {
    if (!direct && row.send && row.target == 0 && WindowSlotUsed(row.window) && SetIsCompatible(row.window))
      SetOweActive(namedBlock(row.window));
  }
  SetupHooks& hooks = setupHooks();
  hooks.transferStart(table.count);
  bool running = true;
  // Memories first, the active setup last.
  for (const bool activePass : {false, true}) {
    for (std::size_t i = 0; running && i < table.rows.size(); ++i) {
      const SetupSendRow& row = table.rows[i];
      if (row.send && (row.target == 0) == activePass && WindowSlotUsed(row.window)) {
        if (!SetIsCompatible(row.window)) {
          MsgShowById(setup_text::kOtherInstrument);
        } else if (const LinkError e = SetSendOne(row.window, row.target, direct); e != kLinkOk) {
          SetReportLinkError(e);
          running = false;
          break;
        } else {
          // The active setup is now the one the user sent into it.
          if (row.target == 0) SetOweActive({});
          if (WindowSourceGet(row.window) != row.target) {
            // The window now shows the memory it went to.
            WindowSlotEntry(row.window)->source = row.target;
            SetRecord(row.window).memory = row.target;
            WindowRedraw(row.window, false);
          }
        }
      }
      if (!hooks.transferIsRunning()) running = false;
    }
  }
  hooks.transferStop();
  // The active setup the program overwrote goes back, also when a send
  // failed half-way, unless the line is gone.
  SetProgramBack();
  StatClearMessage();
  ProgressStop();
}

}  // namespace zk
