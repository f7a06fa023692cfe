// The door every file passes through on its way out: the windows of a list
// written in the type the path's extension names.
#pragma once

#include <QString>
#include <cstdint>

#include "windows/lists/window_list.h"

namespace zk {

// Writes the windows in the type of the path's extension when the allowed
// types (kFileType* flags; the container needs none) take it. False after
// message 13600 for an unknown or unsuitable type. True when the type was
// handled; the path is then emptied when nothing was written (the file could
// not be written, and the user has been told why). `render` is passed on to
// the picture writers.
bool FileSaveByExt(QString& path, int16_t allowedTypes, const WindowList& list, bool render);

}  // namespace zk
