// Instrument > Control: the control form that suits the connected model.
#pragma once

#include "link/comm/link_hooks.h"

namespace zk {

void CntrlShowPanel(ControlPanelForm form);

}  // namespace zk
