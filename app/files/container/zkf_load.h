// A container file loaded back into windows, with their links.
#pragma once

#include <QString>

namespace zk {

// False when the container does not open or a section fails (what loaded
// stays, relinked). A curve section whose reader stopped after some curves
// counts as loaded: its message is shown and the sections after it load
// too. The container becomes the current file, its windows stored in it,
// only when every section loaded whole; otherwise there is none, and Save
// As does not propose the container's name.
bool ZkfLoadFile(const QString& path);

}  // namespace zk
