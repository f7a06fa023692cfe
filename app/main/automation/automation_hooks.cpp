/*
 * Holds the one shared set of hooks, built with its defaults on first use.
 */
#include "main/automation/automation_hooks.h"

namespace zk {

AutomationHooks& automationHooks() {
  static AutomationHooks hooks;
  return hooks;
}

}  // namespace zk
