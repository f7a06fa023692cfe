// The enable rules of the window layer's commands: the Window menu, the
// view switches, zoom, records, scales, titles, colours, copies and closing.
// Part of WindowsInstall; apart so that tests of the menus can have the
// rules without the rest.
#pragma once

namespace zk {

void WindowsRulesInstall();

}  // namespace zk
