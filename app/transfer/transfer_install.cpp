#include "transfer/transfer_install.h"

#include "files/dispatch/save_by_ext.h"
#include "link/comm/link_state.h"
#include "meter/hooks/meter_hooks.h"
#include "meter/logging/logging_run.h"
#include "screen/commands/fetch_hooks.h"
#include "screen/commands/screen_fetch.h"
#include "services/core/events/program_events.h"
#include "services/core/settings/ini_sections.h"
#include "services/ui/commands/command_registry.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "setup/data/setup_hooks.h"
#include "transfer/dialogs/transfer_commands.h"
#include "transfer/replay/replay_commands.h"
#include "transfer/replay/replay_request.h"
#include "transfer/state/rec_target.h"
#include "transfer/state/recorders.h"
#include "transfer/state/transfer_hooks.h"
#include "transfer/state/transfer_settings.h"
#include "transfer/state/transfer_state.h"
#include "transfer/transfer_rules.h"
#include "waveform/commands/acquisition_hooks.h"
#include "waveform/commands/display_waveforms.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// The fetches of screens, waveforms and setups run as a repeated transfer of
// their kind: its settings, run, wait, Stop and recorder.
void installFetches() {
  ScreenFetchHooks& screens = screenFetchHooks();
  screens.selectKind = [](bool fromDialog) { MultransSelectKind(kTransferScreen, fromDialog); };
  screens.start = [](int16_t items) { MultransStart(kTransferScreen, items); };
  screens.isRunning = MultransIsRunning;
  screens.waitNext = MultransWaitNext;
  screens.stop = MultransStop;
  screens.overwrites = [] { return transferState().current.newMode != kNewModeNew; };
  screens.isRecordMode = MultransIsRecordMode;
  screens.record = RecSaveScreen;

  AcquisitionHooks& waveforms = acquisitionHooks();
  waveforms.selectKind = [](bool fromDialog) {
    MultransSelectKind(kTransferWaveform, fromDialog);
    const TransferSettings& s = transferState().current;
    return WvTransferChoice{s.newMode, s.multiple != 0};
  };
  waveforms.start = [](int16_t items) { MultransStart(kTransferWaveform, items); };
  waveforms.isRunning = MultransIsRunning;
  waveforms.waitNext = MultransWaitNext;
  waveforms.stop = MultransStop;
  waveforms.record = RecSaveWaveforms;

  SetupHooks& setups = setupHooks();
  setups.transferStart = [](int16_t count) {
    MultransSelectKind(kTransferSetup, false);
    MultransStart(kTransferSetup, count);
  };
  setups.transferIsRunning = MultransIsRunning;
  setups.transferStop = MultransStop;
}

}  // namespace

void TransferInstall() {
  TransferRulesInstall();
  // A new model's replay memory starts from the current frames, and the
  // kind of data last chosen is forgotten.
  static EventSubscription modelIdentified;
  modelIdentified.connect(&ProgramEvents::modelIdentified, [] {
    if (linkState().capabilities.replayAvailable) SequenceResetRequest();
    MultransForgetKind();
  });
  // Whether Stop is offered depends on whether a dialog is open.
  static EventSubscription dialogs;
  dialogs.connect(&ProgramEvents::dialogStackChanged, MultransUpdateMenu);
  // The numbers of a recording start again once the last window of its
  // kind has closed.
  static EventSubscription windowClosed;
  windowClosed.connect(&ProgramEvents::lastRecordedWindowClosed, [](int16_t recorder) {
    if (recorder == transferState().currentKind) MultransResetCount();
  });
  // The kinds and the files below: what the dialog starts on, what it
  // fetches, and the recording's save by file type.
  TransferHooks& transfer = transferHooks();
  transfer.activeWindowData = [] { return WindowFetchedData(WindowActiveGet()); };
  transfer.startScreens = [] { ScrGetScreensCommand(true); };
  transfer.startWaveforms = [] { WavCmdDisplayWaveforms(true); };
  transfer.saveByExt = [](QString& path, int16_t allowedTypes, const SaveWindowList& windows, bool draw) {
    WindowList list;
    for (const int16_t n : windows.windows) list.append(n);
    list.preselect = windows.preselect;
    list.kinds = windows.kindsMask;
    list.purpose = windows.purpose;
    return FileSaveByExt(path, allowedTypes, list, draw);
  };
  // The meter's logging is paced by the repeated transfer of its kind: its
  // settings, start, wait, count, Stop and end, and the question before many
  // readings go into one window.
  MeterHooks& meter = meterHooks();
  meter.selectSingleTransfer = [] { MultransSelectKind(kTransferMeter, false); };
  meter.stopTransfer = MultransStop;
  meter.confirmMany = [](int32_t selected) { return MultransConfirmMany(kTransferMeter, selected); };
  meter.selectLoggingTransfer = [] { MultransSelectKind(kTransferMeter, true); };
  meter.transferSettings = []() -> settings::TransferKeys& { return transferState().current; };
  meter.startTransfer = [](int16_t items) { MultransStart(kTransferMeter, items); };
  meter.waitNext = MultransWaitNext;
  meter.stopState = [] { return transferHooks().menuStopState(); };
  static EventSubscription loggingCount;
  loggingCount.connect(&ProgramEvents::loggingUpdatesCounted,
                       [](int32_t updates) { transferState().updateCount = updates; });
  transfer.startMeterLogging = MetStartLogging;
  installFetches();
  settings::IniRegisterSection("Transfer", MultransReadSettings, MultransWriteSettings);
  settings::IniRegisterSection("Rec", RecReadSettings, RecWriteSettings);
  CommandWorker(Cmd::kTransferMode) = [] { MsgStartMultipleTransfer(kTransferKindFromWindow); };
  CommandWorker(Cmd::kMeterReadings) = [] { MsgStartMultipleTransfer(kTransferMeter); };
  ReplayInstall();
}

}  // namespace zk
