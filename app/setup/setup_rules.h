// The enable rules of the setup commands: fetching setups and sending them.
// Part of SetupInstall; apart so that tests of the menus can have the rules
// without the rest.
#pragma once

namespace zk {

// What the rules read of the program (a KindFacts key): the setup windows
// open.
inline constexpr char kSetFactWindowCount[] = "setup.windowCount";

void SetupRulesInstall();

}  // namespace zk
