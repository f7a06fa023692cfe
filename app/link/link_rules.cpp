/*
 * Sets when the link's two menu commands are enabled; the connect entry changes its caption with
 * the connection and follows the ready flag.
 */
#include "link/link_rules.h"

#include "services/ui/commands/command_rules.h"

namespace zk {
namespace {

constexpr int32_t kTextConnect = 12450;
constexpr int32_t kTextDisconnect = 12451;

}  // namespace

void LinkRulesInstall() {
  CommandRuleSet(Cmd::kConnectDialog, [](const RuleInput& in) {
    return CommandState{in.ready, std::nullopt, in.connected() ? kTextDisconnect : kTextConnect};
  });
  CommandRuleSet(Cmd::kControlPanel, RuleWithKnownModel);
}

}  // namespace zk
