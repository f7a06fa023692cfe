// A sheet file (.ZKS) of its own opened into windows.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

// Not 0 when every section loaded; 0 after message 13980 (or 13990 for a
// file without sections).
int16_t ZksOpen(const QString& path);

}  // namespace zk
