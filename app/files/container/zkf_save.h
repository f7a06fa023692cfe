// All chosen windows saved into one container file: runs of like windows,
// each run one section (graphs as curve files, screens and setups as sheet
// files).
#pragma once

#include <QString>

#include "windows/lists/window_list.h"

namespace zk {

// True when the container was put in place. The container becomes the
// current file and the windows of every run written whole are stored in it;
// a run that failed keeps its windows modified. When nothing could be put
// in place, the old file stays, the current file is unchanged and no window
// is marked.
bool ZkfSave(const QString& path, const WindowList& list);

}  // namespace zk
