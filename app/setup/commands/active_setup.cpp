/*
 * Reads the active setup, memory 0, before a command overwrites it, keeps it in linkState().debts,
 * and programs it back afterwards.
 */
#include "setup/commands/active_setup.h"

#include <utility>

#include "link/comm/line_watch.h"
#include "link/commands/commands_text_ids.h"
#include "link/commands/memories/setup_memories.h"
#include "link/commands/setup/setup_commands.h"
#include "link/commands/setup/setup_items.h"
#include "services/core/texts/lang.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"

namespace zk {

void SetReportLinkError(LinkError e) {
  // Stored first, because the report call takes no argument.
  linkState().linkError = e;
  InstrReportLinkError();
}

bool SetSaveActive(bool keep) {
  if (!keep) return true;
  ByteArray saved;
  const LinkError e = SetQueryMemory(0, saved, false);
  if (e == kLinkOk) {
    SetOweActive(saved);
    return true;
  }
  SetReportLinkError(e);
  ProgressStop();
  return false;
}

void SetOweActive(const ByteArray& saved) { linkState().debts.activeSetup = saved; }

void SetProgramBack() {
  LinkState& s = linkState();
  // The debt is emptied before the transfer, so a setup is programmed back once at most, even if
  // the transfer fails.
  const ByteArray saved = std::exchange(s.debts.activeSetup, {});
  if (saved.empty() || !s.connected) return;
  MsgStatus(LangText1(commands_text::kTransferringTo, SetMemoryCaption(0)));
  const LinkError e = InstrProgramSetup(saved, 0);
  StatClearMessage();
  if (e != kLinkOk) SetReportLinkError(e);
}

}  // namespace zk
