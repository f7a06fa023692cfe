// A container file loaded back into windows, with their links.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

// 0 when the container does not open or a section fails (what loaded
// stays, stored and relinked); else -1.
int16_t ZkfLoadFile(const QString& path);

}  // namespace zk
