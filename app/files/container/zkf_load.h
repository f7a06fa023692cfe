// A container file loaded back into windows, with their links.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

// 0 when the container does not open or a section fails (what loaded
// stays, stored and relinked); else the last section's result: -1, or the
// code of a curve reader that stopped, which counts as loaded (its message
// shown, the sections after it loaded too).
int16_t ZkfLoadFile(const QString& path);

}  // namespace zk
