// Every top-level procedure (an event handler, a timer, a drawing or
// calculation entry point) runs its body through RunProcedure, which turns
// any exception into a failure report under the procedure's name and ends
// the begin-busy calls that the failed body left open.
#pragma once

#include "services/core/failure/failure_report.h"
#include "services/ui/status/ready_state.h"

namespace zk {

// Ends the begin-busy calls made since `busyDepth`, so a command that failed
// half-way does not leave the program busy for good.
void UnwindBusyTo(int busyDepth) noexcept;

// Runs body; any exception is reported under `procedure` and false returned.
template <typename Body>
bool RunProcedure(const char* procedure, Body&& body) noexcept {
  const int busyDepth = StatBusyDepth();
  try {
    body();
    return true;
  } catch (...) {
    ReportCurrentFailure(procedure);
    UnwindBusyTo(busyDepth);
    return false;
  }
}

}  // namespace zk
