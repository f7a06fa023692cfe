/*
 * Builds the panel that the requested form calls for as a local object, so it is destroyed as soon
 * as DialogShow returns.
 */
#include "link/control/show_panel.h"

#include "link/comm/link_state.h"
#include "link/control/fm_control.h"
#include "link/control/fm_remote.h"
#include "services/ui/dialogs/dialog_stack.h"

namespace zk {

void CntrlShowPanel(ControlPanelForm form) {
  if (form == ControlPanelForm::kControl) {
    FmControl panel(linkState().model);
    DialogShow(&panel);
    return;
  }
  FmRemote panel(form == ControlPanelForm::kRemoteTomo);
  DialogShow(&panel);
}

}  // namespace zk
