// The automation server's seams: when it may run a command (start-up has
// finished, shut-down has not begun), the commands themselves
// (dde_commands), the program's end after a script's Exit and the session
// bus going away; its status item follows start-up.
#pragma once

namespace zk {

void AutomationInstall();

}  // namespace zk
