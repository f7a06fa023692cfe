/*
 * Ties the two setup commands to RuleWhenReady and the three preview and print commands to
 * RuleWithWindow.
 */
#include "print/commands/print_rules.h"

#include "services/ui/commands/command_rules.h"

namespace zk {

void PrintRulesInstall() {
  for (Cmd cmd : {Cmd::kPageSetup, Cmd::kPrintSetup}) CommandRuleSet(cmd, RuleWhenReady);
  for (Cmd cmd : {Cmd::kPrintPreview, Cmd::kPrintAsk, Cmd::kPrintActive}) CommandRuleSet(cmd, RuleWithWindow);
}

}  // namespace zk
