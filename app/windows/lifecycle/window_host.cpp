/*
 * Builds the one set of hooks on first use and hands it out by reference, so replacing a member
 * changes it for every caller.
 */
#include "windows/lifecycle/window_host.h"

#include <QApplication>
#include <QGuiApplication>

#include "windows/table/window_table.h"

namespace zk {

WindowHostHooks& windowHostHooks() {
  static WindowHostHooks hooks = [] {
    WindowHostHooks h;
    h.leftButtonDown = [] { return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0; };
    // Asks for the area at each call, so the answer follows an mdiArea hook installed later.
    h.mainIsActive = [] {
      const QMdiArea* area = windowHostHooks().mdiArea();
      return area != nullptr && QApplication::activeWindow() == area->window();
    };
    // Until titles are expanded: the template as it stands.
    h.windowTitleText = [](int16_t n) { return WindowTitleTemplate(n); };
    return h;
  }();
  return hooks;
}

}  // namespace zk
