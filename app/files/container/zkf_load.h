// A container file loaded back into windows, with their links.
#pragma once

#include <QString>

namespace zk {

// False when the container does not open or a section fails (what loaded
// stays, stored and relinked). A curve section whose reader stopped after
// some curves counts as loaded: its message is shown and the sections after
// it load too.
bool ZkfLoadFile(const QString& path);

}  // namespace zk
