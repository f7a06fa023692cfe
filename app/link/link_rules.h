// The enable rules of the link's commands: Connect (captioned Disconnect
// while connected) and the control panel. Part of LinkInstall; apart so that
// tests of the menus can have the rules without the rest.
#pragma once

namespace zk {

void LinkRulesInstall();

}  // namespace zk
