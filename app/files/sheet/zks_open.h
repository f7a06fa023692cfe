// A sheet file (.ZKS) of its own opened into windows.
#pragma once

#include <QString>

#include "files/paths/file_read.h"

namespace zk {

// Whole when every section loaded. Otherwise none, after message 13980
// (13990 for a file without sections); a section that fails after windows
// of the file were read names the window that could not be read instead,
// and those windows stand.
FileRead ZksOpen(const QString& path);

}  // namespace zk
