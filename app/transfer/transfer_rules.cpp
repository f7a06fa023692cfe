/*
 * Registers one enable rule for each of four transfer and replay commands; each rule answers from
 * the RuleInput it is handed, so nothing is remembered here between evaluations.
 */
#include "transfer/transfer_rules.h"

#include "services/ui/commands/command_rules.h"

namespace zk {

void TransferRulesInstall() {
  CommandRuleSet(Cmd::kTransferMode,
                 [](const RuleInput& in) { return RuleEnabled(in.ready && in.connected()); });
  CommandRuleSet(Cmd::kMeterReadings, RuleWithKnownModel);
  CommandRuleSet(Cmd::kDisplayReplay,
                 [](const RuleInput& in) { return RuleEnabled(in.known() && in.link().replayModel); });
  CommandRuleSet(Cmd::kViewReplay, [](const RuleInput& in) { return RuleEnabled(in.window.hasRecords); });
}

}  // namespace zk
