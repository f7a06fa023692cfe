// What the automation server calls in the main program: the command runner
// and the end of the program. The workers of the document kinds that the
// commands run are installed by the kinds themselves (automation_workers.h).
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "main/automation/dde_items.h"

namespace zk {

// What running one command came to.
struct DdeOutcome {
  int16_t status = kDdeStatusBadCommand;
  // "Exit" was accepted: once the client has its answer, the program ends.
  bool endsProgram = false;
};

struct AutomationHooks {
  // Commands wait until this holds (start-up has finished).
  std::function<bool()> mayRun = [] { return true; };
  // Runs one command text to its end.
  std::function<DdeOutcome(const QString& text)> execute = [](const QString&) { return DdeOutcome{}; };
  // Ends the program after an accepted "Exit" has been answered.
  std::function<void()> endProgram = [] {};
  // The session bus went away under the serving program: nobody can reach
  // it any more.
  std::function<void()> busGone = [] {};
  // A command that comes while a closed main window waits for the running
  // command to return: true where it ends the program in the close's place
  // (a server's "Exit"), once it has done what that command does first.
  std::function<bool(const QString& text)> endInPlaceOfClose = [](const QString&) { return false; };
};
AutomationHooks& automationHooks();

}  // namespace zk
