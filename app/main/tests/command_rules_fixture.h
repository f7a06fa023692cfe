// Every module's command rules, as the modules' installs register them, for
// tests of the menus that install nothing else (the wiring test checks that
// the installs leave no command without its rule); the registry is put back
// when the fixture ends.
#pragma once

#include "files/files_rules.h"
#include "link/link_rules.h"
#include "main/main_rules.h"
#include "print/commands/print_rules.h"
#include "screen/screen_rules.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/ui/commands/command_rules.h"
#include "setup/setup_rules.h"
#include "spectrum/spectrum_rules.h"
#include "transfer/transfer_rules.h"
#include "waveform/waveform_rules.h"
#include "windows/windows_rules.h"

namespace zk::test {

class EveryCommandRule {
 public:
  EveryCommandRule() {
    LinkRulesInstall();
    WindowsRulesInstall();
    WaveformRulesInstall();
    ScreenRulesInstall();
    SetupRulesInstall();
    SpectrumRulesInstall();
    FilesRulesInstall();
    PrintRulesInstall();
    TransferRulesInstall();
    MainRulesInstall();
  }

 private:
  ScopedHooks<CommandRuleHooks> saved_{commandRuleHooks()};
};

}  // namespace zk::test
