// The exports of zksections that the program calls, bound on first call.
#pragma once

#include "services/core/binding/libraries.h"
#include "zksections.h"

#define ZKSECTIONS_BIND(fn) ZK_BIND_EXPORT(::zk::binding::zksectionsFile, fn)

namespace libzksections {
inline ::zk::binding::BoundExport<void (*)()> VbLoad{::zk::binding::zksectionsFile, "VbLoad"};
ZKSECTIONS_BIND(ZkfFileOpen)
ZKSECTIONS_BIND(ZkfFileCreate)
ZKSECTIONS_BIND(ZkfFileClose)
ZKSECTIONS_BIND(ZkfSectCreate)
ZKSECTIONS_BIND(ZkfSectClose)
ZKSECTIONS_BIND(ZkfSectSeek)
ZKSECTIONS_BIND(ZkfSectType)
}  // namespace libzksections
