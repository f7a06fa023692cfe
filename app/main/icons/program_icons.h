// The program's pictures (tool bar, menus, About box, start logo) are
// compiled into the module's static library, whose resources the linker
// would drop unless someone asks for them: every user calls this first.
#pragma once

namespace zk {

void ProgramIconsInit();

}  // namespace zk
