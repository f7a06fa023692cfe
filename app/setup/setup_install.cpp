/*
 * Joins the setup documents to the program in one call, which fills shared registries: command
 * rules, document kinds, settings sections, control hooks and command workers.
 */
#include "setup/setup_install.h"

#include <memory>

#include "link/control/control_hooks.h"
#include "services/core/events/program_events.h"
#include "services/core/settings/ini_sections.h"
#include "services/ui/commands/command_registry.h"
#include "setup/commands/setup_fetch.h"
#include "setup/commands/setup_send.h"
#include "setup/data/setup_defaults.h"
#include "setup/data/setup_selection.h"
#include "setup/dialogs/memory_dialogs.h"
#include "setup/kind/setup_kind.h"
#include "setup/setup_rules.h"

namespace zk {

void SetupInstall() {
  SetupRulesInstall();
  KindRegister(std::make_shared<SetupKind>());
  settings::IniRegisterSection("Setup", SetIniRead, SetIniWrite);
  // Static, so that the subscription object outlives this call; the selection reset has to work
  // for later model changes too.
  static EventSubscription modelIdentified;
  modelIdentified.connect(&ProgramEvents::modelIdentified, SetResetSelection);
  controlHooks().chooseSetupMemory = SetChooseMemory;
  CommandWorker(Cmd::kDisplaySetups) = SetGetSetupsCommand;
  CommandWorker(Cmd::kSendSetups) = SetSendSetupsCommand;
}

}  // namespace zk
