#include "main/wiring.h"

#include "link/link_install.h"
#include "transfer/transfer_install.h"
#include "windows/windows_install.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <string_view>

#include "files/dispatch/files_hooks.h"
#include "files/files_install.h"
#include "link/comm/link_hooks.h"
#include "main/app_context.h"
#include "main/automation_install.h"
#include "main/help/help_service.h"
#include "main/help_menu.h"
#include "main/main_hooks.h"
#include "main/main_rules.h"
#include "main/main_tips.h"
#include "main/menu_tables.h"
#include "main/mf_main.h"
#include "main/startup_install.h"
#include "main/tips/tool_tips.h"
#include "meter/hooks/meter_hooks.h"
#include "meter/log/reading_log_writer.h"
#include "meter/logging/logging_run.h"
#include "meter/meter_install.h"
#include "meter/restore/log_restore.h"
#include "meter/restore/log_windows.h"
#include "print/commands/print_install.h"
#include "screen/commands/fetch_hooks.h"
#include "screen/screen_install.h"
#include "screen/views/screen_form.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/events/program_events.h"
#include "services/core/failure/failure_report.h"
#include "services/core/libcheck/library_check.h"
#include "services/core/settings/ini_sections.h"
#include "services/core/texts/lang.h"
#include "services/core/texts/lang_text_ids.h"
#include "services/core/trace/line_trace.h"
#include "services/core/trace/log_categories.h"
#include "services/ui/commands/command_registry.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/host/main_window_section.h"
#include "services/ui/host/window_handles.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/msgbox/system_box.h"
#include "services/ui/savedlg/save_as_dialog.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/keyboard_hook.h"
#include "setup/data/setup_hooks.h"
#include "setup/setup_install.h"
#include "spectrum/form/mf_sp.h"
#include "spectrum/spectrum_install.h"
#include "transfer/state/transfer_hooks.h"
#include "waveform/document/waveform_form.h"
#include "waveform/waveform_install.h"
#include "windows/lifecycle/window_host.h"
#include "windows/table/window_hooks.h"

namespace zk {
namespace {

void wireMainWindow() {
  static EventSubscription commandStates, caption;
  commandStates.connect(&ProgramEvents::commandStatesChanged, MenuUpdateState);
  caption.connect(&ProgramEvents::captionFactsChanged, ProjUpdateCaption);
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
  MainRulesInstall();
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
  // The tool bar's tip does not stay over a dialog.
  static EventSubscription dialogOpening;
  dialogOpening.connect(&ProgramEvents::firstDialogOpening, TipHide);
}

// The link, whose reconnect question waits until the program is ready.
void wireLink() {
  LinkInstall();
  linkHooks().projIsReady = ProjIsReady;
}

// The document windows, on the main window's MDI area and in its Window
// menu.
void wireWindows() {
  WindowsInstall();
  windowHooks().projIsReady = ProjIsReady;
  WindowHostHooks& host = windowHostHooks();
  host.mdiArea = [] { return MfMain::instance() != nullptr ? MfMain::instance()->mdiArea() : nullptr; };
  host.windowMenu = [] {
    return MfMain::instance() != nullptr ? MfMain::instance()->menu(QStringLiteral("MnWindow")) : nullptr;
  };
  // The AutoTile tick of the Window menu follows the setting.
  static EventSubscription autoTile;
  autoTile.connect(&ProgramEvents::autoTileChanged, [] {
    if (MfMain* main = MfMain::instance()) main->checkAutotile();
  });
}

// Repeated transfers and their recording: the main window's Stop command and
// run mode.
void wireTransfer() {
  TransferInstall();
  TransferHooks& transfer = transferHooks();
  transfer.menuStopState = MenuStopState;
  static EventSubscription stopOffer;
  stopOffer.connect(&ProgramEvents::stopOffered,
                    [](bool offered) { MenuSetStopState(offered ? kStopRunning : kStopIdle); });
  transfer.interactive = [] { return appContext().runMode == kRunInteractive; };
}

// The screen documents (the repeated transfer their fetch runs as is given
// by the transfer's install), and the context menu of their windows.
void wireScreens() {
  ScreenInstall();
  screenFormHooks().popupMenu = [](int16_t n) {
    if (MfMain::instance() != nullptr) MfMain::instance()->popupWindow("ScMn", n, QCursor::pos());
  };
}

// The waveform documents (the repeated transfer and recording their fetch
// runs as are given by the transfer's install), and the context menu and
// key-ups of their windows.
void wireWaveforms() {
  WaveformInstall();
  WaveformFormHooks& form = waveformFormHooks();
  form.popupMenu = [](int16_t n) {
    if (MfMain::instance() != nullptr) MfMain::instance()->popupWindow("WvMn", n, QCursor::pos());
  };
  form.keyUp = MenuKeyUp;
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

// The setup documents (the repeated transfer their fetch and send run as is
// given by the transfer's install), and the context menu of their windows.
void wireSetup() {
  SetupInstall();
  setupHooks().popupMenu = [](int16_t n) {
    if (MfMain::instance() != nullptr) MfMain::instance()->popupWindow("SuMn", n, QCursor::pos());
  };
}

// Meter readings: the module's own install, then what it asks of the
// program above it: whether a script's command runs (the repeated transfer
// that paces logging is given by the transfer's install).
// The reading logs: their restore at start-up and from File > Open, and the
// deletion at shut-down of each that was offered and whose readings, logged
// or restored, were saved or dropped by a person.
void wireMeter() {
  MeterInstall();
  MeterHooks& meter = meterHooks();
  meter.scriptCommandRunning = [] { return appContext().ddeCommandRunning; };
  LifecycleHooks& life = lifecycleHooks();
  life.zkrRestoreLog = ZkrRestoreLog;
  life.settleReadingLogs = MetSettleReadingLogs;
  life.readingLogCut = MetLogCut;
  life.readingLogsNotOffered = [] {
    QStringList logs;
    for (const QString& log : MetLogsNotOffered()) logs << log;
    return logs;
  };
  static_assert(kZkrRestoredInPart == kRestoredInPart, "File > Open reads the restore's own answer");
  filesHooks().zkrRestoreLog = ZkrRestoreLog;
}

// A command left without its worker stays disabled; the log names it once.
void logCommandsWithoutWorker() {
  for (std::size_t i = 0; i < kCommandCount; ++i) {
    const auto cmd = static_cast<Cmd>(i);
    if (!CommandAvailable(cmd)) qCInfo(lcWiring) << CommandName(cmd) << "has no worker";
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
  StartupInstall();
  wireHelp();
  wireLink();
  wireWindows();
  AutomationInstall();
  wireTransfer();
  wireScreens();
  wireSetup();
  FilesInstall();
  wireSpectrum();
  wireMeter();
  PrintInstall();
  wireWaveforms();
  logCommandsWithoutWorker();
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
