// The exports of zkspectrum that the program calls, bound on first call.
#pragma once

#include "services/core/binding/libraries.h"
#include "zkspectrum.h"

#define ZKSPECTRUM_BIND(fn) ZK_BIND_EXPORT(::zk::binding::zkspectrumFile, fn)

namespace libzkspectrum {
inline ::zk::binding::BoundExport<void (*)()> VbLoad{::zk::binding::zkspectrumFile, "VbLoad"};
}  // namespace libzkspectrum
