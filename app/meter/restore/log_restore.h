// The restore of a reading log into trend windows: offered at start-up for
// each log that an earlier run left, run when a .ZKR file is opened, and
// offered again when a new logging starts while a log left is still not
// offered.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

// Restores the log at `path`; with an empty path each of the data folder's
// logs not offered yet, after asking for each. -1 when trend windows were
// rebuilt, else 0 (nothing to restore, a foreign file, declined, or refused
// with its message).
int16_t ZkrRestoreLog(const QString& path);
// What ZkrRestoreLog answers for a file whose later updates were damaged:
// the readings before them stand, the file was not read whole.
inline constexpr int16_t kRestoredInPart = -2;

}  // namespace zk
