// The commands of the automation server: "Connect", "Screen", "Reading",
// "Waveform", "Exit" and "Error". Each runs to its end and leaves its status
// in the status item; no outcome is a failure towards the client, every one
// is a status number. In server mode nobody is there to answer a message box
// while a command runs: boxes are shown without being waited for.
#pragma once

#include <QString>

#include "main/automation/automation_hooks.h"

namespace zk {

// Runs one command text. An "Exit" accepted in server mode has saved the
// settings; the program ends with DdeFinishExit once the client is answered.
DdeOutcome DdeExecute(const QString& text);
void DdeFinishExit();
// A server's "Exit" that comes while a closed window waits for the running
// command: the settings are saved and it ends the program in the close's
// place (true); any other command waits as the close makes it.
bool DdeExitInPlaceOfClose(const QString& text);
// The session bus went away: a server says so and ends in order with the
// status of one that cannot serve; an interactive copy says so and runs on.
void DdeBusGone();

}  // namespace zk
