// The enable rules of the screen commands: fetching screens, the actual
// screen and the ratio. Part of ScreenInstall; apart so that tests of the
// menus can have the rules without the rest.
#pragma once

namespace zk {

void ScreenRulesInstall();

}  // namespace zk
