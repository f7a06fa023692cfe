// The window layer installs itself: the Window menu's commands, the view
// switches, zoom and scales, the titles, colours and grid dialogs, Copy
// Graphics and the copies the automation makes, the description band, and
// its part in the dialogs and the status bar.
#pragma once

namespace zk {

void WindowsInstall();

}  // namespace zk
