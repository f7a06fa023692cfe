// The enable rules of the printing commands. Part of PrintInstall; apart so
// that tests of the menus can have the rules without the rest.
#pragma once

namespace zk {

void PrintRulesInstall();

}  // namespace zk
