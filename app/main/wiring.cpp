#include "main/wiring.h"

#include "link/link_install.h"
#include "transfer/transfer_install.h"
#include "windows/windows_install.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <string_view>

#include "files/container/current_file.h"
#include "files/dispatch/files_hooks.h"
#include "files/dispatch/open_by_ext.h"
#include "files/dispatch/save_by_ext.h"
#include "files/files_install.h"
#include "files/paths/file_helpers.h"
#include "files/paths/last_path.h"
#include "link/comm/comm_layer.h"
#include "link/comm/line_watch.h"
#include "link/comm/link_hooks.h"
#include "link/comm/link_state.h"
#include "link/commands/command_state.h"
#include "link/commands/waveform/waveform_commands.h"
#include "link/connect/connection.h"
#include "link/connect/instrument_settings.h"
#include "link/control/fm_remote.h"
#include "link/control/show_panel.h"
#include "link/dialogs/connect_commands.h"
#include "link/exchange/blocks.h"
#include "link/identity/identity.h"
#include "link/identity/model_apply.h"
#include "main/app_context.h"
#include "main/automation/automation_hooks.h"
#include "main/automation/dde_items.h"
#include "main/automation/dde_server.h"
#include "main/dde_commands.h"
#include "main/help/help_service.h"
#include "main/help_menu.h"
#include "main/instance_lock.h"
#include "main/logo/fm_logo.h"
#include "main/main_hooks.h"
#include "main/main_tips.h"
#include "main/menu_tables.h"
#include "main/mf_main.h"
#include "main/settings_check.h"
#include "main/tips/tool_tips.h"
#include "meter/hooks/meter_hooks.h"
#include "meter/log/reading_log_writer.h"
#include "meter/logging/logging_run.h"
#include "meter/meter_install.h"
#include "meter/restore/log_restore.h"
#include "print/commands/print_install.h"
#include "screen/commands/fetch_hooks.h"
#include "screen/commands/screen_fetch.h"
#include "screen/data/screen_records.h"
#include "screen/screen_install.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/failure/failure_report.h"
#include "services/core/general/error_text.h"
#include "services/core/libcheck/library_check.h"
#include "services/core/settings/ini_sections.h"
#include "services/core/texts/lang.h"
#include "services/core/texts/lang_text_ids.h"
#include "services/core/trace/line_trace.h"
#include "services/core/trace/log_categories.h"
#include "services/ui/commands/automation_workers.h"
#include "services/ui/commands/command_registry.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/host/main_window_section.h"
#include "services/ui/host/window_handles.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/msgbox/system_box.h"
#include "services/ui/progress/progress.h"
#include "services/ui/savedlg/save_as_dialog.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/keyboard_hook.h"
#include "setup/data/setup_hooks.h"
#include "setup/setup_install.h"
#include "spectrum/form/mf_sp.h"
#include "spectrum/spectrum_install.h"
#include "transfer/dialogs/transfer_commands.h"
#include "transfer/state/rec_target.h"
#include "transfer/state/recorders.h"
#include "transfer/state/transfer_hooks.h"
#include "transfer/state/transfer_settings.h"
#include "transfer/state/transfer_state.h"
#include "waveform/commands/acquisition_hooks.h"
#include "waveform/commands/display_waveforms.h"
#include "waveform/commands/send_waveform.h"
#include "waveform/data/scale_setters.h"
#include "waveform/data/trace_lifecycle.h"
#include "waveform/data/waveform_defaults.h"
#include "waveform/data/waveform_store.h"
#include "waveform/data/window_colours.h"
#include "waveform/document/waveform_form.h"
#include "waveform/waveform_install.h"
#include "windows/clipboard/window_copy.h"
#include "windows/colours/colour_options.h"
#include "windows/colours/fm_grid.h"
#include "windows/description/descr_window.h"
#include "windows/forms/form_helpers.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_arrange.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_host.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/registry/kind_registry.h"
#include "windows/switches/view_switches.h"
#include "windows/table/window_hooks.h"
#include "windows/table/window_table.h"
#include "windows/titles/fm_title.h"
#include "windows/titles/window_titles.h"

namespace zk {
namespace {

void wireMainWindow() {
  statusHooks().menuUpdateState = MenuUpdateState;
  statusHooks().projUpdateCaption = ProjUpdateCaption;
  keyboardHooks().menuWhatsThis = MenuWhatsThis;

  CommandWorker(Cmd::kExit) = [] {
    if (MfMain* main = MfMain::instance()) main->close();
  };
  CommandWorker(Cmd::kToggleToolBar) = [] {
    if (MfMain* main = MfMain::instance()) main->toggleToolBar();
  };
  CommandWorker(Cmd::kToggleStatusBar) = [] {
    if (MfMain* main = MfMain::instance()) main->toggleStatusBar();
  };
  CommandWorker(Cmd::kWhatsThis) = MenuWhatsThis;
  CommandWorker(Cmd::kStop) = MenuStop;
}

void wireStartup() {
  LifecycleHooks& life = lifecycleHooks();
  life.checkStartLibraries = [] {
    // Without these two there is neither a text nor a string to show.
    if (!libcheck::LangCheckLibrariesFor(libcheck::LibraryWork::kStartUp)) return false;
    WireLibraries();
    return true;
  };
  life.otherInstanceRunning = [] {
    // Held until the process ends.
    static InstanceLock lock(InstanceLockFolder());
    return !lock.tryLock();
  };
  life.iniLoadAll = LoadSettingsChecked;
  life.iniSaveAll = settings::IniSaveAll;
  life.keyboardHookInstall = [] {
    KeyboardHookInstall();
    HelpKeysInstall();
  };
  life.keyboardHookRemove = [] {
    KeyboardHookRemove();
    HelpKeysRemove();
  };
  life.showLogo = [] { return ShowLogo(); };
  life.endProgram = [] { QCoreApplication::exit(0); };
}

// Help by context from every part of the program, the Help menu, the About
// box, and the tool bar's tips.
void wireHelp() {
  helpHooks().folder = [] { return appContext().helpFilePath; };
  msgBoxHooks().helpShowContext = HelpShowContext;
  linkHooks().helpShowContext = HelpShowContext;
  savedlg::saveAsHooks().help = [](const QString&, int16_t context) {
    HelpShowContext(QApplication::activeModalWidget(), context);
  };
  // The Help menu's items run by their text ids; What's This is the main
  // window's own.
  for (const MenuLayout& menu : MainMenus()) {
    if (std::string_view(menu.name) != "MnHelp") continue;
    for (const MenuEntry& entry : menu.items) {
      if (entry.isSeparator() || entry.cmd == Cmd::kWhatsThis) continue;
      CommandWorker(entry.cmd) = [id = entry.textId] { HelpMenuCommand(id); };
    }
  }
  mainWindowHooks().tipTimerTick = MainTipTimerTick;
  dialogHooks().unloadToolTip = TipHide;
}

// The link: the exchange bracket and its tables, the line watch, the
// connection with identify and rate search and its dialogs, the model for the
// menus and the texts, and the Instrument section of the settings.
void wireLink() {
  LinkInstall();
  linkHooks().projIsReady = ProjIsReady;
  LifecycleHooks& life = lifecycleHooks();
  life.commEndExchange = CommEndExchange;
  life.commInitTables = CommInitTables;
  life.instrResetLinkState = InstrResetLinkState;
  life.connectedAtLastExit = [] { return linkState().connectedAtLastExit; };
  life.instrConnectOrAsk = InstrConnectOrAsk;
  life.instrDisconnect = InstrDisconnect;
  MainWindowHooks& window = mainWindowHooks();
  window.commPollLineErrors = CommPollLineErrors;
  window.instrOfferReconnect = InstrOfferReconnect;
  window.linkFacts = [] {
    const LinkState& s = linkState();
    LinkFacts facts;
    facts.connected = s.connected;
    facts.model = static_cast<int16_t>(s.model);
    facts.replayModel = s.capabilities.replayAvailable;
    facts.screenMemories = s.capabilities.screenCount;
    facts.setupMemories = s.capabilities.setupCount;
    return facts;
  };
}

// What the menus need to know of one document window.
WindowFacts windowFactsOf(int16_t n) {
  WindowFacts f;
  f.slotValid = WindowSlotValid(n);
  const KindTraits& traits = KindTraitsOf(WindowKindOf(n));
  f.hasGraph = WindowGraphFace(n) != nullptr;
  f.copiesData = traits.copiesData;
  f.hasTraces = traits.hasTraces;
  f.isEmpty = WindowIsEmpty(n);
  f.isMaximized = WindowIsMaximized(n);
  f.isDefaultSize = WindowIsDefaultSize(n);
  f.kindHasScales = WindowKindHasScales(n);
  f.kindHasDataBlock = WindowKindHasDataBlock(n);
  f.isWaveformNotReadings = WindowIsWaveformNotReadings(n);
  f.canZoomIn = WindowCanZoomIn(n);
  f.canZoomOut = WindowCanZoomOut(n);
  f.canZoomReset = WindowCanZoomReset(n);
  f.canStepPrevious = WindowCanStepRecord(n, true);
  f.canStepNext = WindowCanStepRecord(n, false);
  f.canScale = WindowCanScale(n);
  f.hasRecords = WindowHasRecords(n);
  f.isP5xScreen = WindowIsP5xScreen(n);
  f.screenIsWide = ScrIsWide(n);
  f.descrShown = WindowDescrShown(n);
  f.cursorsShown = WindowCursorsShown(n);
  f.dataBlockShown = WindowDataBlockShown(n);
  f.wavHasOtherWindow = WavHasOtherWindow(n);
  f.wavWindowIsEmpty = WavWindowIsEmpty(n);
  f.wavSingleCurve = WavWindowSingleCurve(n);
  f.wavAllYScales = WavScaleAllYScales(n);
  f.wavTraceCount = WavWindowTraceCount(n);
  return f;
}

// The document windows: their table, the operations of their kinds, their
// forms on the main window's MDI area and the Window menu's commands.
void wireWindows() {
  WindowsInstall();
  windowHooks().projIsReady = ProjIsReady;
  WindowHostHooks& host = windowHostHooks();
  host.mdiArea = [] { return MfMain::instance() != nullptr ? MfMain::instance()->mdiArea() : nullptr; };
  host.windowMenu = [] {
    return MfMain::instance() != nullptr ? MfMain::instance()->menu(QStringLiteral("MnWindow")) : nullptr;
  };
  host.checkAutotile = [] {
    if (MfMain* main = MfMain::instance()) main->checkAutotile();
  };

  LifecycleHooks& life = lifecycleHooks();
  life.windowTableInit = WindowTableInit;
  life.windowAskSave = WindowAskSave;
  life.windowCount = [] { return WindowCountOfKind(0); };
  life.windowAllSaved = WindowAllSaved;
  MainWindowHooks& window = mainWindowHooks();
  window.activeWindow = WindowActiveGet;
  window.windowFacts = windowFactsOf;
  window.setupWindowCount = [] { return WindowCountOfKind(kKindSetup); };
  window.anyWindowNotMinimized = WindowAnyNotMinimized;
  window.anyWindowMinimized = WindowAnyMinimized;
  window.windowEnableClose = WindowEnableClose;
  window.windowAutoTileApply = WindowAutoTileApply;
  window.windowFocus = WindowFocus;
  window.windowBringToFront = WindowBringToFront;
  window.windowTipsTimerTick = WindowDeferredLayout;
}

// What the transfer dialog reads of the active document window.
ActiveDocument activeDocument() {
  const int16_t n = WindowActiveGet();
  switch (WindowKindOf(n)) {
    case kKindScreen:
      return ActiveDocument::kScreen;
    case kKindWaveform:
      return WindowIsWaveformNotReadings(n) ? ActiveDocument::kWaveform : ActiveDocument::kReadings;
    case kKindSpectrum:
      return ActiveDocument::kSpectrum;
    case kKindFree:
      return ActiveDocument::kNone;
    default:
      return ActiveDocument::kOther;
  }
}

// Repeated transfers and their recording: the main window's Stop command and
// run mode, the settings sections, the counter the window layer resets, and
// the two commands that open the transfer dialog. The fetch loops and the
// save by file type stay neutral until the document kinds and files install
// theirs.
void wireTransfer() {
  TransferInstall();
  TransferHooks& transfer = transferHooks();
  transfer.menuStopState = MenuStopState;
  transfer.menuSetStopState = MenuSetStopState;
  transfer.interactive = [] { return appContext().runMode == kRunInteractive; };
  transfer.activeDocument = activeDocument;
}

// The screen documents, and what their fetch asks of the repeated transfer
// above them: its settings, run, wait and recorder, and whether an
// automation command runs (its screen goes to the active window).
void wireScreens() {
  ScreenInstall();
  ScreenFetchHooks& fetch = screenFetchHooks();
  fetch.selectKind = [](bool fromDialog) { MultransSelectKind(kTransferScreen, fromDialog); };
  fetch.start = [](int16_t items) { MultransStart(kTransferScreen, items); };
  fetch.isRunning = MultransIsRunning;
  fetch.waitNext = MultransWaitNext;
  fetch.stop = MultransStop;
  fetch.overwrites = [] { return transferState().current.newMode != kNewModeNew; };
  fetch.isRecordMode = MultransIsRecordMode;
  fetch.record = RecSaveScreen;
  fetch.automationRuns = [] { return appContext().ddeCommandRunning; };
  transferHooks().startScreens = [] { ScrGetScreensCommand(true); };
}

// The waveform documents, with the repeated transfer and recording their
// fetch runs as, and the context menu and key-ups of their windows.
void wireWaveforms() {
  WaveformInstall();
  mainWindowHooks().wavCanSendWaveform = WavCanSendWaveform;
  lifecycleHooks().wavResetDefaults = WavResetDefaults;
  AcquisitionHooks& fetch = acquisitionHooks();
  fetch.selectKind = [](bool fromDialog) {
    MultransSelectKind(kTransferWaveform, fromDialog);
    const TransferSettings& s = transferState().current;
    return WvTransferChoice{s.newMode, s.multiple != 0};
  };
  fetch.start = [](int16_t items) { MultransStart(kTransferWaveform, items); };
  fetch.isRunning = MultransIsRunning;
  fetch.waitNext = MultransWaitNext;
  fetch.stop = MultransStop;
  fetch.record = RecSaveWaveforms;
  transferHooks().startWaveforms = [] { WavCmdDisplayWaveforms(true); };
  WaveformFormHooks& form = waveformFormHooks();
  form.popupMenu = [](int16_t n) {
    if (MfMain::instance() != nullptr) MfMain::instance()->popupWindow("WvMn", n, QCursor::pos());
  };
  form.keyUp = MenuKeyUp;
}

// The document files: File > Open and Save As, the file named at start-up,
// the last-used path, the current file of the caption, and the recording's
// save by file type.
void wireFiles() {
  FilesInstall();
  LifecycleHooks& life = lifecycleHooks();
  life.fileOpenByExt = [](QString& path, bool forgetAnswer) { return FileOpenByExt(path, forgetAnswer); };
  life.fileSplitLastPath = FileSplitLastPath;
  life.fileDeleteQuiet = FileDeleteQuiet;
  life.zkfSetCurrentFile = ZkfSetCurrentFile;
  life.currentFileName = ZkfCurrentFileName;
  transferHooks().saveByExt = [](QString& path, int16_t allowedTypes, const SaveWindowList& windows,
                                 bool draw) {
    WindowList list;
    for (const int16_t n : windows.windows) list.append(n);
    list.preselect = windows.preselect;
    list.kinds = windows.kindsMask;
    list.purpose = windows.purpose;
    return FileSaveByExt(path, allowedTypes, list, draw);
  };
}

// The spectrum documents: their kind, Tools > Spectrum, their following of
// the waveform traces they are made from, their settings section; the
// context menu and the keys of their windows.
void wireSpectrum() {
  SpectrumInstall();
  spectrum::SpectrumFormHooks& form = spectrum::spectrumFormHooks();
  form.popupMenu = [](int16_t n) {
    if (MfMain::instance() != nullptr) MfMain::instance()->popupWindow("SpMn", n, QCursor::pos());
  };
  form.keyUp = MenuKeyUp;
}

// The setup documents, with the repeated transfer their fetch and send run
// as and the context menu of their windows.
void wireSetup() {
  SetupInstall();
  SetupHooks& setup = setupHooks();
  setup.transferStart = [](int16_t count) {
    MultransSelectKind(kTransferSetup, false);
    MultransStart(kTransferSetup, count);
  };
  setup.transferIsRunning = MultransIsRunning;
  setup.transferStop = MultransStop;
  setup.popupMenu = [](int16_t n) {
    if (MfMain::instance() != nullptr) MfMain::instance()->popupWindow("SuMn", n, QCursor::pos());
  };
}

// The automation server: its items, its place on the bus, and the commands,
// which wait for start-up and stop with shut-down.
void wireAutomation() {
  LifecycleHooks& life = lifecycleHooks();
  life.ddeSetStatus = DdeSetStatus;
  life.ddeServerStart = DdeServerStart;
  life.ddeServerResume = DdeServerResume;
  AutomationHooks& automation = automationHooks();
  automation.mayRun = [] {
    const AppContext& app = appContext();
    return app.startupDone != 0 && !app.shutdownDone;
  };
  automation.execute = DdeExecute;
  automation.endProgram = DdeFinishExit;
}

// Meter readings: the module's own install, then what it asks of the
// program above it: whether a script's command runs, the repeated transfer
// of the meter kind that paces logging (its settings, start, wait, count,
// Stop and end), and the question before many readings go into one window.
// The reading log: its restore at start-up and from File > Open, and its
// deletion at shut-down once it was offered.
void wireMeter() {
  MeterInstall();
  MeterHooks& meter = meterHooks();
  meter.scriptCommandRunning = [] { return appContext().ddeCommandRunning; };
  meter.selectSingleTransfer = [] { MultransSelectKind(kTransferMeter, false); };
  meter.stopTransfer = MultransStop;
  meter.confirmMany = [](int32_t selected) { return MultransConfirmMany(kTransferMeter, selected); };
  meter.selectLoggingTransfer = [] { MultransSelectKind(kTransferMeter, true); };
  meter.transferSettings = []() -> settings::TransferKeys& { return transferState().current; };
  meter.startTransfer = [](int16_t items) { MultransStart(kTransferMeter, items); };
  meter.waitNext = MultransWaitNext;
  meter.setUpdateCount = [](int32_t count) { transferState().updateCount = count; };
  meter.stopState = [] { return transferHooks().menuStopState(); };
  meter.setStopState = [](int16_t state) { transferHooks().menuSetStopState(state); };
  transferHooks().startMeterLogging = MetStartLogging;
  LifecycleHooks& life = lifecycleHooks();
  life.zkrRestoreLog = ZkrRestoreLog;
  life.readingLogRestoreFlag = [] { return readingLogState().oldLogHandled; };
  life.recorderFileName = MetRecorderFileName;
  filesHooks().zkrRestoreLog = ZkrRestoreLog;
}

// The description lines under the windows' graphs: the band the window layer
// lays out, and the selection that Ctrl+C copies.
void wireDescription() {
  MainWindowHooks& window = mainWindowHooks();
  window.descrHasSelection = DescrHasSelection;
  window.descrCopySelection = DescrCopySelection;
}

// Every command still without its worker, once, so a build that lacks a part
// says which commands wait for it.
void logPlaceholders() {
  for (std::size_t i = 0; i < kCommandCount; ++i) {
    const auto cmd = static_cast<Cmd>(i);
    if (!CommandAvailable(cmd)) qCInfo(lcWiring) << CommandName(cmd) << "is a placeholder";
  }
}

}  // namespace

void WireServices() {
  failureHooks().systemBox = SystemErrorBox;
  failureHooks().applicationTitle = [] { return appContext().appTitle; };

  libcheck::libCheckHooks().warnById = MsgShowById1;
  libcheck::libCheckHooks().fatalBox = SystemWarningBox;
  libcheck::libCheckHooks().productTitle = ProjProductTitle;
  libcheck::libCheckHooks().applicationTitle = [] { return appContext().appTitle; };

  settings::IniRegisterSection("Zenkora", settings::IniReadMainWindow, settings::IniWriteMainWindow);

  wireMainWindow();
  wireStartup();
  wireHelp();
  wireLink();
  wireWindows();
  wireAutomation();
  wireDescription();
  wireTransfer();
  wireScreens();
  wireSetup();
  wireFiles();
  wireSpectrum();
  wireMeter();
  PrintInstall();
  wireWaveforms();
  logPlaceholders();
}

void WireLibraries() {
  savedlg::registerSaveAsDialog();
  LineTraceInstall();
  // The libraries' long loops pump the program's events through this.
  libzkbase::ZkSetDoEventsProvider([]() -> int32_t {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return 0;
  });
  libzkbase::ZkSetWindowFromPointProvider([](int32_t x, int32_t y) { return WindowHandleAt(x, y); });
}

}  // namespace zk
