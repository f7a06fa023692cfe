// Every module's command rules, as the modules' installs register them, for
// tests of the menus that install nothing else (the wiring test checks that
// the installs leave no command without its rule); the registry is put back
// when the fixture ends.
#pragma once

#include "files/files_rules.h"
#include "link/link_rules.h"
#include "main/main_hooks.h"
#include "main/main_rules.h"
#include "print/commands/print_rules.h"
#include "screen/screen_rules.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/ui/commands/command_facts.h"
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
  ScopedHooks<KindFactRegistry> facts_{kindFactRegistry()};
};

// The main window's facts for a ready program with a known model that has
// replay memory connected and a window that allows everything active.
inline void AllowEverything(MainWindowHooks& h) {
  h.linkFacts = [] { return LinkFacts{true, 18, true, 4, 10}; };
  h.windowFacts = [](int16_t) {
    DocumentFacts f;
    f.hasGraph = f.copiesData = f.hasTraces = true;
    f.slotValid = true;
    f.isEmpty = false;
    f.kindHasScales = f.kindHasDataBlock = f.isWaveformNotReadings = true;
    f.canZoomIn = f.canZoomOut = f.canZoomReset = f.canStepPrevious = f.canStepNext = f.canScale = true;
    f.isDefaultSize = false;
    f.hasRecords = true;
    f.kind.set(kScrFactP5xScreen, 1);
    f.kind.set(kWavFactHasOtherWindow, 1);
    f.kind.set(kWavFactTraceCount, 2);
    return f;
  };
  h.kindFacts = [] {
    KindFacts facts;
    facts.set(kWavFactCanSend, 1);
    facts.set(kSetFactWindowCount, 1);
    return facts;
  };
  h.anyWindowNotMinimized = [] { return true; };
  h.anyWindowMinimized = [] { return true; };
}

}  // namespace zk::test
