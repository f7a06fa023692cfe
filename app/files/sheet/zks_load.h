// Sheet sections read back into windows, and .ZKS files opened by the user.
#pragma once

#include <QString>
#include <cstdint>

#include "zkbase.h"

namespace zk {

// The result of a sheet file without sections.
inline constexpr int16_t kZksNoSection = 603;

// Loads every section of the sheet open in `file` into a new window: 0 when
// all loaded, kZksNoSection when there was none, else the failing step's
// code (windows of earlier sections stay open). `path` names the file that
// holds the sheet. With file.kind 0 (a container) each window is stored in
// the current file.
int16_t ZksLoadSections(ZkFile& file, const QString& path);

}  // namespace zk
