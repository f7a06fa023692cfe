// Every dialog is shown modally through DialogShow and registers on load and
// unload with the dialog stack. The stack says whether a dialog is open (the
// program is not ready while one is), which one is topmost (it gets the mouse
// pointer) and whether one is the active window. Showing a dialog parks the
// running command's status message and brings it back afterwards.
#pragma once

#include <QApplication>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "services/ui/dialogs/zk_dialog.h"
#include "services/ui/host/open_dialogs.h"

namespace zk {

// The dialog result shared by all dialogs.
inline constexpr int16_t kDialogAccepted = 0;
inline constexpr int16_t kDialogCancelled = 1;
inline constexpr int16_t kDialogStart = 2;
inline constexpr int16_t kDialogFailed = 3;

// Services owned by the window placement helpers; they do nothing until
// those parts fill them in. Opening and closing a dialog is announced
// (core/events/program_events.h: firstDialogOpening, dialogStackChanged).
struct DialogHooks {
  std::function<void(QWidget* form)> centerOnScreen = [](QWidget*) {};
  std::function<void(QWidget* form, bool removeClose)> removeSysMenuItems = [](QWidget*, bool) {};
  // The window the system considers active.
  std::function<QWidget*()> activeWindow = [] { return QApplication::activeWindow(); };
};
DialogHooks& dialogHooks();

int16_t DialogShowModal(ZkDialog* form);
int16_t DialogShow(ZkDialog* form);
void DialogClose(ZkDialog* form, int16_t result);
void DialogOnLoad(QWidget* form, bool removeClose);
void DialogOnUnload();
// Whether the active window is one of the open dialogs.
bool DialogIsActive();

}  // namespace zk
