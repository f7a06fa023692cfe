#include "main/startup_install.h"

#include <QCoreApplication>

#include "main/app_context.h"
#include "main/automation/dde_server.h"
#include "main/help/help_service.h"
#include "main/instance_lock.h"
#include "main/logo/fm_logo.h"
#include "main/main_hooks.h"
#include "main/settings_check.h"
#include "main/wiring.h"
#include "services/core/libcheck/library_check.h"
#include "services/core/settings/ini_sections.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/whatsthis/keyboard_hook.h"

namespace zk {

void StartupInstall() {
  LifecycleHooks& life = lifecycleHooks();
  life.checkStartLibraries = [] {
    // Without these two there is neither a text nor a string to show.
    if (!libcheck::LangCheckLibrariesFor(libcheck::LibraryWork::kStartUp)) return false;
    WireLibraries();
    return true;
  };
  life.otherInstanceRunning = [] {
    if (!ProgramInstanceLock().tryLock()) return true;
    // A copy with another runtime folder (or none, as under cron) passes the
    // lock; the name on the user's bus is taken then, or found held by the
    // copy that runs. Without a bus an interactive copy runs on without
    // automation.
    return !DdeServerStart();
  };
  life.automationServes = [] {
    const DdeServer* server = DdeServer::instance();
    return server != nullptr && server->served();
  };
  life.automationLack = DdeServerLack;
  life.busSilent = DdeServerBusSilent;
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
  // Once the program has begun to end, no box waits for an answer.
  msgBoxHooks().programEnding = [] { return appContext().ending; };
}

}  // namespace zk
