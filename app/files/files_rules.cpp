/*
 * Ties Open to the ready rule and Save As to the window rule.
 */
#include "files/files_rules.h"

#include "services/ui/commands/command_rules.h"

namespace zk {

void FilesRulesInstall() {
  CommandRuleSet(Cmd::kFileOpen, RuleWhenReady);
  CommandRuleSet(Cmd::kFileSaveAs, RuleWithWindow);
}

}  // namespace zk
