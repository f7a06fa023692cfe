// Whether the program is ready for a command, and the text panels of the
// status bar. Every command runs between StatSetBusy and StatSetReady; the
// calls nest, so a command run from inside another leaves the program busy
// until the outermost one ends. Panel 1 carries either the message of the
// running command (which sets the working flag and the hourglass) or a help
// line about the control under the pointer; help lines never replace a
// command message.
#pragma once

#include <QApplication>
#include <QString>
#include <cstdint>
#include <functional>

namespace zk {

// What the status asks of the main window. A change of the ready state is
// announced (core/events/program_events.h: commandStatesChanged,
// captionFactsChanged).
struct StatusHooks {
  // True while a window of this program (main window or a dialog) is active.
  std::function<bool()> windowAppIsActive = [] { return QApplication::activeWindow() != nullptr; };
};
StatusHooks& statusHooks();

bool StatIsReady();
// Sets the ready flag without any refresh and returns the previous value.
bool StatSetReadyFlag(bool ready);
void StatSetBusy();
void StatSetReady();
// How many begin-busy calls are still waiting for their end-busy call.
int StatBusyDepth();

void StatSetWorking(bool working);
bool StatIsWorking();

// Writes panel 1 (always behind one leading blank) when its text changes.
void StatSetPanel1(const QString& text);
QString StatPanel1Text();
void StatShowMessage(const QString& text);
void StatShowMessageById(int32_t id);
void StatShowMessageById1(int32_t id, const QString& argument);
void StatClearMessage();

void StatShowHelp(const QString& text);
void StatShowHelpById(int32_t id);
void StatClearHelp();
void StatHelpBtOk();
void StatHelpBtCancel();
void StatHelpBtClose();
void StatHelpBtHelp();
void StatHelpBtStart();
void StatHelpColor();

void StatShowInterval(const QString& text);
void StatClearInterval();
void StatShowCounter(const QString& text);
void StatClearCounter();

}  // namespace zk
