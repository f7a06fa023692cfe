/*
 * Binds the automation server to the program through a table of hooks, and lets start-up's two
 * events drive the status item and release the commands that waited.
 */
#include "main/automation_install.h"

#include "main/app_context.h"
#include "main/automation/automation_hooks.h"
#include "main/automation/dde_items.h"
#include "main/automation/dde_server.h"
#include "main/dde_commands.h"
#include "services/core/events/program_events.h"
#include "services/ui/commands/dde_statuses.h"

namespace zk {

void AutomationInstall() {
  // Its status item says whether start-up is under way.
  static EventSubscription startupBegun, startupFinished;
  startupBegun.connect(&ProgramEvents::startupBegun, [] { DdeSetStatus(kDdeStatusStarting); });
  startupFinished.connect(&ProgramEvents::startupFinished, [] {
    // Set before the resume, so that a waiting command which then runs leaves its own status last.
    DdeSetStatus(kDdeStatusDone);
    DdeServerResume();
  });
  AutomationHooks& automation = automationHooks();
  automation.mayRun = [] {
    const AppContext& app = appContext();
    // Read afresh at each call: while this is false DdeTurnNow makes a command wait, unless a
    // window waiting for a person has already refused it.
    return app.startupDone != 0 && !app.shutdownDone;
  };
  automation.execute = DdeExecute;
  automation.endProgram = DdeFinishExit;
  automation.busGone = DdeBusGone;
  automation.endInPlaceOfClose = DdeExitInPlaceOfClose;
}

}  // namespace zk
