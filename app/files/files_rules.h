// The enable rules of File > Open and File > Save As. Part of FilesInstall;
// apart so that tests of the menus can have the rules without the rest.
#pragma once

namespace zk {

void FilesRulesInstall();

}  // namespace zk
