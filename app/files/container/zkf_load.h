// A container file loaded back into windows, with their links.
#pragma once

#include <QString>

#include "files/paths/file_read.h"

namespace zk {

// Whole when every section the directory lists loaded whole: the container
// becomes the current file, its windows stored in it. In part when a curve
// section's reader stopped after some curves, or left a curve out for its
// size: the sections after it load too. None when the container does not
// open or a section fails: one whose reader fails, that runs past the end
// of the file or is otherwise out of place, or of a type no reader takes,
// and when bytes after the directory lie in no section it lists (what
// loaded stays, relinked). A window that could not be read, and for
// which its reader has no message of its own, is told once the load ends:
// the first such window named when windows of the file stand, else the
// file refused. A container that opens but does not load whole leaves no
// current file; one that does not open leaves it as it was.
FileRead ZkfLoadFile(const QString& path);

}  // namespace zk
