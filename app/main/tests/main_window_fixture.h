// The main window over a fetch test's own fixture: the waveform and window
// commands installed, the menus made and the program ready as after
// start-up. What the installs set for the whole program is put back when
// the test ends, for the tests after it in the same process.
#pragma once

#include <memory>

#include "main/app_context.h"
#include "main/mf_main.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/ui/commands/command_registry.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/status/ready_state.h"
#include "waveform/waveform_install.h"
#include "windows/descr/descr_hooks.h"
#include "windows/windows_install.h"
#include "zktest/program_folder.h"

namespace zk::testing {

class MainWindowOverFetch {
 public:
  // Before the test's own hooks are set: the installs would replace them.
  void install() {
    test::useProgramFolder();
    WaveformInstall();
    WindowsInstall();
  }
  // The main window, ready, with its menus made.
  void open() {
    main = std::make_unique<MfMain>();
    main->menuInit();
    while (StatBusyDepth() > 0) StatSetReady();
    StatSetReadyFlag(true);
    appContext().startupDone = 1;
  }
  void close() {
    main.reset();
    appContext() = AppContext{};
  }

  std::unique_ptr<MfMain> main;

 private:
  ScopedHooks<CommandHooks> commands_{commandHooks()};
  ScopedHooks<DescrHooks> descr_{descrHooks()};
  ScopedHooks<StatusHooks> status_{statusHooks()};
  ScopedHooks<DialogHooks> dialogs_{dialogHooks()};
};

}  // namespace zk::testing
