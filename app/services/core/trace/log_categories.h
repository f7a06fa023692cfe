// The program's trace channel: one Qt logging category per concern, switched
// by QT_LOGGING_RULES (for example QT_LOGGING_RULES="zk.line.debug=true").
// Debug messages are off by default, warnings and worse always on. A module
// that traces adds its category here.
#pragma once

#include <QLoggingCategory>

namespace zk {

// "zk.failure": failure reports that no box could show.
Q_DECLARE_LOGGING_CATEGORY(lcFailure)
// "zk.line": the bytes on the serial line in hex, and the line events.
Q_DECLARE_LOGGING_CATEGORY(lcLine)
// "zk.msgbox": the message boxes that nobody waited for, with the answer
// given in the user's place.
Q_DECLARE_LOGGING_CATEGORY(lcMessageBox)
// "zk.automation": the automation server's commands and its place on the
// session bus.
Q_DECLARE_LOGGING_CATEGORY(lcAutomation)
// "zk.wiring": what start-up installed, and the commands still waiting for
// the part of the program that does their work.
Q_DECLARE_LOGGING_CATEGORY(lcWiring)

}  // namespace zk
