// The restore of a reading log into trend windows: offered at start-up for
// the log an interrupted run left, run when a .ZKR file is opened, and
// offered again when a new logging would overwrite the old log.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

// Restores the log at `path`; with an empty path the default log, after
// asking. -1 when trend windows were rebuilt, else 0 (nothing to restore,
// a foreign file, declined, or refused with its message).
int16_t ZkrRestoreLog(const QString& path);

}  // namespace zk
