// The program's current file: the container last saved or loaded, which the
// caption names and against which the window layer tells whether the open
// windows are all stored.
#pragma once

#include <QString>

namespace zk {

// Name and extension of the current container; empty when there is none.
QString ZkfCurrentFileName();
// The current file becomes the path's (empty: none), with a new stamp and no
// window stored in it yet.
void ZkfSetCurrentFile(const QString& path);
// The stamp windows stored in the current file carry; 0 when there is none.
double ZkfCurrentFileStamp();

}  // namespace zk
