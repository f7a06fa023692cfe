// File > Save As: the windows to save settled (the active one, or a choice
// in the window selection dialog), the dialog with the types that suit
// them, and the save by the chosen path's extension.
#pragma once

#include <cstdint>

namespace zk {

// True when a file was written. `window`: the active window, or the one
// about to be closed; 0 starts the choice with the modified windows.
bool FileSaveAsDialog(int16_t window);
// The menu's command, busy for its run, on the active window.
void FileSaveAsCommand();

}  // namespace zk
