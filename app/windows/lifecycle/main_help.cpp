/*
 * Puts a context id on the top-level window that holds the MDI area, and does nothing while there
 * is no area.
 */
#include "windows/lifecycle/main_help.h"

#include "services/ui/whatsthis/help_ids.h"
#include "windows/lifecycle/window_host.h"
#include "windows/table/window_table.h"

namespace zk {

void WindowMainHelpContextSet(int32_t id) {
  if (QMdiArea* area = windowHostHooks().mdiArea()) SetHelpContextId(area->window(), id);
}

void WindowMainHelpContextRestoreWhenNoneLeft() {
  if (WindowCountOfKind(0) == 0) WindowMainHelpContextSet(kMainHelpContext);
}

}  // namespace zk
