#include "setup/setup_rules.h"

#include "services/ui/commands/command_rules.h"
#include "setup/views/setup_window.h"

namespace zk {

void SetupRulesInstall() {
  KindProgramFactRegister(kSetFactWindowCount, SetWindowCount);
  CommandRuleSet(Cmd::kDisplaySetups, RuleWithKnownModel);
  CommandRuleSet(Cmd::kSendSetups, [](const RuleInput& in) {
    return RuleEnabled(in.known() && in.program.kind.get(kSetFactWindowCount) > 0);
  });
  // A setup window's popup sends that window's setups: it asks for a
  // connected instrument with setup memories, whatever model it is.
  CommandRuleOverride(CommandSurface::kWindowPopup, Cmd::kSendSetups, [](const RuleInput& in) {
    return RuleEnabled(in.link().setupMemories >= 1 && in.connected());
  });
}

}  // namespace zk
