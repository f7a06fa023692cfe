/*
 * Turns the working flag into a cursor on a single widget, and does nothing when there is no
 * window.
 */
#include "services/ui/status/mouse_pointer.h"

#include <QWidget>

#include "services/ui/host/main_host.h"
#include "services/ui/host/open_dialogs.h"
#include "services/ui/status/ready_state.h"

namespace zk {

void MouseSetPointer(int16_t pointer) {
  QWidget* target = DialogIsOpen() ? DialogStackTop() : MainHostWindow();
  if (target == nullptr) return;
  // Values other than the hourglass remove the widget's own cursor, so it inherits one again.
  if (pointer == kPointerHourglass)
    target->setCursor(Qt::WaitCursor);
  else
    target->unsetCursor();
}

void MouseUpdatePointer() { MouseSetPointer(StatIsWorking() ? kPointerHourglass : kPointerDefault); }

void MouseClearHelp() {
  StatClearHelp();
  MouseUpdatePointer();
}

}  // namespace zk
