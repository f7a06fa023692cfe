// Start-up's and shut-down's own seams: the services start-up calls (the
// library check, the one-copy check with the automation server's name on
// the bus, the settings, the keyboard hook, the logo, the end of the event
// loops) and the message boxes' question whether the program is ending.
#pragma once

namespace zk {

void StartupInstall();

}  // namespace zk
