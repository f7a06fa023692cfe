// The dialogs open right now, in the order they were opened: whether one is
// open (the program is not ready while one is) and which is topmost (it gets
// the mouse pointer). Dialogs enter and leave through DialogOnLoad and
// DialogOnUnload (dialogs/dialog_stack.h).
#pragma once

#include <QWidget>

namespace zk {

void DialogStackPush(QWidget* form);
// Removes the most recently opened dialog.
void DialogStackPop();
bool DialogIsOpen();
int DialogStackCount();
// The most recently opened dialog; null when none is open.
QWidget* DialogStackTop();
bool DialogStackHolds(const QWidget* form);
// Forgets the dialogs that no longer exist; open dialogs stay on the stack.
void DialogStackReset();

}  // namespace zk
