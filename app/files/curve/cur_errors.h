// The messages of the curve library's codes, as the curve loaders and the
// container writer show them.
#pragma once

#include <QString>
#include <cstdint>

#include "zkbase.h"

namespace zk {

class FileUnreadWindow;

// The file kinds the dispatch prepares: a container section, a curve file
// of its own, a sheet file.
inline constexpr int16_t kFileKindContainer = 0;
inline constexpr int16_t kFileKindCurve = 1;
inline constexpr int16_t kFileKindSheet = 2;

// The message of a code. A read that fails after `windowsRead` windows of
// the file stand, with no message of its own for the code, names the window
// that could not be read instead of saying the file cannot be read; with
// `unread` (a container, whose later sections may still load) that window
// is noted there for the container to tell, and nothing is shown.
void CurReportError(const ZkFile& file, int16_t code, bool writing, const QString& path, int windowsRead = 0,
                    FileUnreadWindow* unread = nullptr);

}  // namespace zk
