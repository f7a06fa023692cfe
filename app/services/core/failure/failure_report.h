// Reports of failures that the program's own message box cannot show: lack of
// memory and unexpected run-time errors. They go to the system message box
// with an OK button only (which the wiring installs; without it they are
// logged); after a report the failing procedure returns normally and the
// program goes on. Top-level procedures report through RunProcedure
// (status/run_procedure.h).
#pragma once

#include <QGuiApplication>
#include <QString>
#include <cstdint>
#include <functional>

namespace zk {

// Writes a report to the log, for a program that shows no boxes.
void LogSystemBox(const QString& title, const QString& text);

struct FailureHooks {
  // Shows a system message box with an OK button and waits for it.
  std::function<void(const QString& title, const QString& text)> systemBox = LogSystemBox;
  // The application title shown in the boxes' title bars.
  std::function<QString()> applicationTitle = [] { return QGuiApplication::applicationDisplayName(); };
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

}  // namespace zk
