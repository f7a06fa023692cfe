#include "wiring.h"

#include <QCoreApplication>

#include "app_context.h"
#include "automation/automation_hooks.h"
#include "automation/dde_items.h"
#include "automation/dde_server.h"
#include "binding/zkbase_exports.h"
#include "comm/comm_layer.h"
#include "comm/line_watch.h"
#include "comm/link_hooks.h"
#include "comm/link_state.h"
#include "commands.h"
#include "dde_commands.h"
#include "failure/failure_report.h"
#include "general/error_text.h"
#include "host/main_window_section.h"
#include "instance_lock.h"
#include "libcheck/library_check.h"
#include "main_hooks.h"
#include "mf_main.h"
#include "msgbox/message_box.h"
#include "msgbox/system_box.h"
#include "savedlg/save_as_dialog.h"
#include "settings/ini_sections.h"
#include "settings_check.h"
#include "status/ready_state.h"
#include "trace/line_trace.h"
#include "whatsthis/keyboard_hook.h"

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
  life.keyboardHookInstall = KeyboardHookInstall;
  life.keyboardHookRemove = KeyboardHookRemove;
  life.endProgram = [] { QCoreApplication::exit(0); };
}

// The link as far as it is built: the exchange bracket, its tables, the line
// watch and the port's own close; the connect with identify and the model's
// capabilities come with the connection dialogs.
void wireLink() {
  linkHooks().projIsReady = ProjIsReady;
  LifecycleHooks& life = lifecycleHooks();
  life.commEndExchange = CommEndExchange;
  life.commInitTables = CommInitTables;
  life.instrDisconnect = [](bool restore) { linkHooks().disconnect(restore); };
  MainWindowHooks& window = mainWindowHooks();
  window.commPollLineErrors = CommPollLineErrors;
  window.instrOfferReconnect = InstrOfferReconnect;
  window.linkFacts = [] {
    LinkFacts facts;
    facts.connected = linkState().connected;
    return facts;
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
  wireLink();
  wireAutomation();
  errorTextHooks().commEventTextId = [] { return CommEventTextId(linkState().pendingEvent); };
}

void WireLibraries() {
  savedlg::registerSaveAsDialog();
  LineTraceInstall();
  // The libraries' long loops pump the program's events through this.
  libzkbase::ZkSetDoEventsProvider([]() -> int32_t {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return 0;
  });
}

}  // namespace zk
