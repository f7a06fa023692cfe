// The exports of zktexts that the program calls, bound on first call.
#pragma once

#include "services/core/binding/libraries.h"
#include "zktexts.h"

#define ZKTEXTS_BIND(fn) ZK_BIND_EXPORT(::zk::binding::zktextsFile, fn)

namespace libzktexts {
inline ::zk::binding::BoundExport<void (*)()> VbLoad{::zk::binding::zktextsFile, "VbLoad"};
ZKTEXTS_BIND(LngGetStr)
ZKTEXTS_BIND(LngGetStr1Arg)
ZKTEXTS_BIND(LngGetStr2Arg)
ZKTEXTS_BIND(LngGetStr3Arg)
ZKTEXTS_BIND(LngGetStrArgs)
ZKTEXTS_BIND(LngGetCtrlSize)
}  // namespace libzktexts
