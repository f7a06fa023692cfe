// Every module's command rules, as the program's installs register them,
// for tests of the menus that install nothing else; the registry is put
// back when the fixture ends.
#pragma once

#include "main/main_command_rules.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/ui/commands/command_rules.h"

namespace zk::test {

class EveryCommandRule {
 public:
  EveryCommandRule() { MainCommandRulesInstall(); }

 private:
  ScopedHooks<CommandRuleHooks> saved_{commandRuleHooks()};
};

}  // namespace zk::test
