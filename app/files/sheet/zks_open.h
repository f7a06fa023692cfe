// A sheet file (.ZKS) of its own opened into windows.
#pragma once

#include <QString>

namespace zk {

// True when every section loaded; else false after message 13980 (or 13990
// for a file without sections).
bool ZksOpen(const QString& path);

}  // namespace zk
