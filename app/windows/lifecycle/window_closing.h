// Closing document windows: the save questions, the close request a form
// may refuse, the unload that frees the window, the Close and Close All
// commands, closing after a failure, and the Close item of the windows'
// system menus, greyed while a command runs.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

// The run-time error number of a failure for lack of memory.
inline constexpr int16_t kErrorOutOfMemory = 7;

// Asks whether to save the modified window n (0: all windows) until the
// answer is No (the changes are dropped), the window needs no saving or the
// Save As saved it (true), or Cancel (false). With one window open the
// question is about the active window.
bool WindowAskSave(int16_t n);
// A close request of the form: refused while the program is not ready
// (while WindowClose closes it: while a dialog is open), else the save
// question's answer.
bool WindowOnQueryUnload(int16_t n);
// Unloads the window's form through its kind; the running command does not
// keep it open, and the program stays busy meanwhile. A window without a
// form (its open failed first) is freed.
void WindowClose(int16_t n);
// Closes a window made by a read that failed, without asking to save it:
// the user never saw its document whole.
void WindowCloseUnread(int16_t n);
// The form unloads: the kind frees its data and the entry becomes free.
void WindowOnUnload(int16_t n);
void WindowCloseOnFailure(int16_t n);
// Closes the window a getter failed to create; the failure is reported
// under the procedure's name (lack of memory: a warning).
void WindowCloseWithMessage(int16_t n, const QString& procedure, int16_t errorNumber);
// Window > Close (and File > Close) and Window > Close All.
void WindowCmdClose();
void WindowCmdCloseAll();
// The Close item of the window's system menu (0: every window).
void WindowEnableClose(int16_t n, bool enable);
bool WindowCloseEnabled(int16_t n);

}  // namespace zk
