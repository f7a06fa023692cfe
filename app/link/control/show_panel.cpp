#include "control/show_panel.h"

#include "comm/link_state.h"
#include "control/fm_control.h"
#include "control/fm_remote.h"
#include "dialogs/dialog_stack.h"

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
