// Sheet sections read back into windows, and .ZKS files opened by the user.
#pragma once

#include <QString>
#include <cstdint>

#include "zkbase.h"

namespace zk {

enum class SheetLoad {
  kLoaded,
  // The sheet holds no section.
  kNoSection,
  // A section failed and left no window (one it had made closed without
  // a question); the windows of the sections before it stay open.
  kFailed,
};

// Loads every section of the sheet open in `file` into a new window. `path`
// names the file that holds the sheet. The caller says what failed.
SheetLoad ZksLoadSections(ZkFile& file, const QString& path);

}  // namespace zk
