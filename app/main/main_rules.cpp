/*
 * Registers the state rules for the main window's own commands: most need just a ready program,
 * the two bars also report their visibility as a tick, and Stop starts disabled. The function
 * mainRules in main_command_rules.cpp sets the same commands in the same way, so a change to one
 * has to be made in the other.
 */
#include "main/main_rules.h"

#include "services/ui/commands/command_rules.h"

namespace zk {

void MainRulesInstall() {
  for (Cmd cmd : {Cmd::kExit, Cmd::kWhatsThis, Cmd::kHelpContents, Cmd::kHelpIndex, Cmd::kHelpFind,
                  Cmd::kHelpGettingStarted, Cmd::kHelpHowTo, Cmd::kHelpSupport, Cmd::kAbout})
    CommandRuleSet(cmd, RuleWhenReady);
  CommandRuleSet(Cmd::kToggleToolBar, [](const RuleInput& in) {
    return CommandState{in.ready, in.program.toolBarVisible, 0};
  });
  CommandRuleSet(Cmd::kToggleStatusBar, [](const RuleInput& in) {
    return CommandState{in.ready, in.program.statusBarVisible, 0};
  });
  // Stop follows the operation that runs, which tells it so itself.
  CommandRuleSet(Cmd::kStop, [](const RuleInput&) { return CommandState{}; });
}

}  // namespace zk
