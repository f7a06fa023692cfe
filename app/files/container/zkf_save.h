// All chosen windows saved into one container file: runs of like windows,
// each run one section (graphs as curve files, screens and setups as sheet
// files).
#pragma once

#include <QString>

#include "windows/lists/window_list.h"

namespace zk {

// True when the container was put in place with every window: it becomes
// the current file and the windows are stored in it. A save that cannot
// write every window ends at the first run that fails, says so once and
// leaves the old file as it was, the current file unchanged and every
// window unmarked.
bool ZkfSave(const QString& path, const WindowList& list);

}  // namespace zk
