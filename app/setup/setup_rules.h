// The enable rules of the setup commands: fetching setups and sending them.
// Part of SetupInstall; apart so that tests of the menus can have the rules
// without the rest.
#pragma once

namespace zk {

void SetupRulesInstall();

}  // namespace zk
