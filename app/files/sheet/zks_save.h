// Screen and setup windows written as sheet sections, one section each.
#pragma once

#include <QString>

#include "windows/lists/window_list.h"
#include "zkbase.h"

namespace zk {

// Writes the windows as a sheet file at `path`, or (empty path) into the
// current section of the container open in `file`. True when the create,
// every window and the close succeeded; a failure shows 13910. Windows
// written keep their modified flag cleared.
bool ZksSave(ZkFile& file, const QString& path, const WindowList& list);

}  // namespace zk
