/*
 * Hands the program's registries what they call later for screens: one shared kind object, command
 * and automation workers, settings functions and an event handler.
 */
#include "screen/screen_install.h"

#include <memory>

#include "screen/commands/screen_colour_command.h"
#include "screen/commands/screen_fetch.h"
#include "screen/data/screen_defaults.h"
#include "screen/data/screen_selection.h"
#include "screen/screen_kind.h"
#include "screen/screen_rules.h"
#include "services/core/events/program_events.h"
#include "services/core/settings/ini_sections.h"
#include "services/ui/commands/automation_workers.h"
#include "services/ui/commands/command_registry.h"

namespace zk {

void ScreenInstall() {
  ScreenRulesInstall();
  KindRegister(std::make_shared<ScreenKind>());
  // The lambda fixes the argument at false, since the worker is called without one.
  CommandWorker(Cmd::kDisplayScreens) = [] { ScrGetScreensCommand(false); };
  CommandWorker(Cmd::kActualScreen) = ScrGetActualCommand;
  CommandWorker(Cmd::kRatio) = ScrRatioCommand;
  automationWorkers().scrFetchActual = ScrFetchActualForScript;
  settings::IniRegisterSection("Screen", ScrIniRead, ScrIniWrite);
  // Static, so that the subscription object outlives this call.
  static EventSubscription modelIdentified;
  modelIdentified.connect(&ProgramEvents::modelIdentified, ScrResetSelection);
}

}  // namespace zk
