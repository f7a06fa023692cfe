// The setup documents join the program: their kind, their commands, the
// "Setup" settings section, the reset on a model change and the control
// panel's memory dialog.
#pragma once

namespace zk {

void SetupInstall();

}  // namespace zk
