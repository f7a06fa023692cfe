// Reports of failures that the program's own message box cannot show: lack of
// memory and unexpected run-time errors. They use the system message box with
// an OK button only; after a report the failing procedure returns normally and
// the program goes on.
//
// Every top-level procedure (an event handler, a timer, a drawing or
// calculation entry point) runs its body through RunProcedure, which turns any
// exception into such a report under the procedure's name.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace zk {

struct FailureHooks {
  // Shows a system message box with an OK button and waits for it.
  std::function<void(const QString& title, const QString& text)> systemBox;
  // The application title shown in the boxes' title bars.
  std::function<QString()> applicationTitle;
};
FailureHooks& failureHooks();

// The number under which an exception without a number of its own is shown.
inline constexpr int16_t kInternalErrorNumber = 51;

void MsgOutOfMemory();
void MsgFailureBox(const QString& procedure, const QString& detail);
// "Error = n", a carriage return and " -> " with the error's description.
void MsgProgramFailure(const QString& procedure, int16_t number);
void MsgProgramFailure(const QString& procedure, int16_t number, const QString& description);

// Our own wording of a run-time error number.
QString RunErrorDescription(int number);
// The description of the exception being handled; empty outside a handler.
QString CurrentErrorDescription();

// Reports the exception being handled as a failure of `procedure`, or as lack
// of memory. Call only from inside a catch block.
void ReportCurrentFailure(const char* procedure) noexcept;
// Ends the begin-busy calls made since `busyDepth`, so a command that failed
// half-way does not leave the program busy for good.
void UnwindBusyTo(int busyDepth) noexcept;
int CurrentBusyDepth() noexcept;

// Runs body; any exception is reported under `procedure` and false returned.
template <typename Body>
bool RunProcedure(const char* procedure, Body&& body) noexcept {
  const int busyDepth = CurrentBusyDepth();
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
