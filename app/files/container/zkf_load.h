// A container file loaded back into windows, with their links.
#pragma once

#include <QString>

#include "files/paths/file_read.h"

namespace zk {

// Whole when every section loaded whole: the container becomes the current
// file, its windows stored in it. In part when a curve section's reader
// stopped after some curves, or left a curve out for its size: its message
// is shown and the sections after it load too. None when the container
// does not open or a section fails (said; what loaded stays, relinked).
// A container that opens but does not load whole leaves no current file;
// one that does not open leaves it as it was.
FileRead ZkfLoadFile(const QString& path);

}  // namespace zk
