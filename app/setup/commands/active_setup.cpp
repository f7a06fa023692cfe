#include "setup/commands/active_setup.h"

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
  linkState().linkError = e;
  InstrReportLinkError();
}

bool SetSaveActive(bool keep, ByteArray& saved) {
  if (!keep) return true;
  const LinkError e = SetQueryMemory(0, saved, false);
  if (e == kLinkOk) return true;
  SetReportLinkError(e);
  ProgressStop();
  return false;
}

void SetProgramBack(const ByteArray& saved) {
  MsgStatus(LangText1(commands_text::kTransferringTo, SetMemoryCaption(0)));
  const LinkError e = InstrProgramSetup(saved, 0);
  StatClearMessage();
  if (e != kLinkOk) SetReportLinkError(e);
}

}  // namespace zk
