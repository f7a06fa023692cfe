#include "transfer/transfer_install.h"

#include "link/comm/link_hooks.h"
#include "services/core/settings/ini_sections.h"
#include "services/ui/commands/command_registry.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "transfer/dialogs/transfer_commands.h"
#include "transfer/replay/replay_commands.h"
#include "transfer/state/rec_target.h"
#include "transfer/state/transfer_settings.h"
#include "transfer/state/transfer_state.h"
#include "windows/lifecycle/window_host.h"

namespace zk {

void TransferInstall() {
  linkHooks().multransForgetKind = MultransForgetKind;
  dialogHooks().multransUpdateMenu = MultransUpdateMenu;
  WindowHostHooks& host = windowHostHooks();
  host.multransCurrentKind = [] { return transferState().currentKind; };
  host.multransResetCount = MultransResetCount;
  settings::IniRegisterSection("Transfer", MultransReadSettings, MultransWriteSettings);
  settings::IniRegisterSection("Rec", RecReadSettings, RecWriteSettings);
  CommandWorker(Cmd::kTransferMode) = [] { MsgStartMultipleTransfer(kTransferKindFromWindow); };
  CommandWorker(Cmd::kMeterReadings) = [] { MsgStartMultipleTransfer(kTransferMeter); };
  ReplayInstall();
}

}  // namespace zk
