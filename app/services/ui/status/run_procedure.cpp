/*
 * Closes leftover busy calls and swallows whatever exception that raises.
 */
#include "services/ui/status/run_procedure.h"

namespace zk {

void UnwindBusyTo(int busyDepth) noexcept {
  try {
    while (StatBusyDepth() > busyDepth) StatSetReady();
  } catch (...) {
  }
}

}  // namespace zk
