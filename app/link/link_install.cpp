/*
 * Connects the link to the rest of the program by filling function slots: link hooks, command
 * workers, text hooks, the settings section, the progress bar and the error texts. Nothing is
 * connected or read from the instrument here; the functions run later, when their slot is called.
 * The small lambdas read the link state at that moment, so a model identified after the
 * installation is seen without installing again.
 */
#include "link/link_install.h"

#include "link/comm/comm_layer.h"
#include "link/comm/line_watch.h"
#include "link/comm/link_hooks.h"
#include "link/comm/link_state.h"
#include "link/commands/link_run_state.h"
#include "link/commands/waveform/waveform_commands.h"
#include "link/connect/connection.h"
#include "link/connect/instrument_settings.h"
#include "link/control/fm_remote.h"
#include "link/control/show_panel.h"
#include "link/dialogs/connect_commands.h"
#include "link/exchange/blocks.h"
#include "link/identity/identity.h"
#include "link/identity/model_apply.h"
#include "link/link_rules.h"
#include "services/core/general/error_text.h"
#include "services/core/settings/ini_sections.h"
#include "services/core/texts/lang.h"
#include "services/ui/commands/command_registry.h"
#include "services/ui/progress/progress.h"

namespace zk {

void LinkInstall() {
  LinkRulesInstall();
  LinkHooks& link = linkHooks();
  link.connect = InstrConnect;
  link.disconnect = InstrDisconnect;
  CommandWorker(Cmd::kConnectDialog) = InstrShowConnectDialog;
  // Instrument > Control: the control panel or the remote-control panel of
  // the model, which draws the progress bar in its own box while open.
  link.showControlPanel = CntrlShowPanel;
  // InstrShowControlPanel picks the form from the model and firmware and then calls the
  // showControlPanel hook, so this command depends on the slot filled above.
  CommandWorker(Cmd::kControlPanel) = InstrShowControlPanel;
  progressHooks().remoteBar = RemoteControlProgressBox;
  LangInstrumentHooks& texts = langInstrumentHooks();
  texts.modelCode = [] {
    const InstrumentModel model = linkState().model;
    // Before any model has been set the state holds a start value of its own; the texts get kNone
    // for it.
    return model == kModelAtStart ? InstrumentModel::kNone : model;
  };
  texts.modelName = InstrModelName;
  texts.screenMemoryCount = [] { return linkState().capabilities.screenCount; };
  settings::IniRegisterSection(kInstrumentSection, InstrReadSettings, InstrWriteSettings);
  // The sizes the progress bar expects of the blocks of a waveform source.
  link.expectedBlockSize = [](int16_t source, int16_t flag) {
    // Any flag other than kBlockHeader asks for the data size. The answer also depends on whether
    // replay is selected.
    return InstrWaveformSizes(linkState().model, source, flag == kBlockHeader ? kSizeHeader : kSizeData,
                              linkRunState().replaySelected);
  };
  errorTextHooks().commEventTextId = [] { return CommEventTextId(linkState().pendingEvent); };
}

}  // namespace zk
