/*
 * Holds the one shared set of automation workers, created on first use.
 */
#include "services/ui/commands/automation_workers.h"

namespace zk {

AutomationWorkers& automationWorkers() {
  static AutomationWorkers workers;
  return workers;
}

}  // namespace zk
