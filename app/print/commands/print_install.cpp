/*
 * Registers the print rules and page settings, then ties each page and print command to its
 * worker; the dialogs, preview and printing start only when a worker is run.
 */
#include "print/commands/print_install.h"

#include "page/items/page_settings.h"
#include "print/commands/print_rules.h"
#include "print/dialogs/setup_dialogs.h"
#include "print/editor/fm_preview.h"
#include "print/job/print_job.h"
#include "services/ui/commands/command_registry.h"
#include "windows/lifecycle/busy_scope.h"

namespace zk {

void PrintInstall() {
  PrintRulesInstall();
  PageRegisterSettings();
  CommandWorker(Cmd::kPageSetup) = [] { PgSetupDialog(nullptr); };
  CommandWorker(Cmd::kPrintSetup) = [] {
    // Lasts until the command returns, also when it leaves by an exception.
    BusyScope busy;
    PrintSetupCommand();
  };
  CommandWorker(Cmd::kPrintPreview) = PrevPreviewCommand;
  CommandWorker(Cmd::kPrintAsk) = [] { PrintCommand(PrintMode::kAsk); };
  CommandWorker(Cmd::kPrintActive) = [] { PrintCommand(PrintMode::kActive); };
}

}  // namespace zk
