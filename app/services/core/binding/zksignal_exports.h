// The exports of zksignal that the program calls, bound on first call.
#pragma once

#include "services/core/binding/libraries.h"
#include "zksignal.h"

#define ZKSIGNAL_BIND(fn) ZK_BIND_EXPORT(::zk::binding::zksignalFile, fn)

namespace libzksignal {
inline ::zk::binding::BoundExport<void (*)()> VbLoad{::zk::binding::zksignalFile, "VbLoad"};
// Waveform replies of the instrument link
ZKSIGNAL_BIND(WvExtractRegData)
ZKSIGNAL_BIND(WvSmpsFree)
}  // namespace libzksignal
