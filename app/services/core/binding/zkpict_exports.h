// The exports of zkpict that the program calls, bound on first call.
#pragma once

#include "binding/libraries.h"
#include "zkpict.h"

#define ZKPICT_BIND(fn) ZK_BIND_EXPORT(::zk::binding::zkpictFile, fn)

namespace libzkpict {
inline ::zk::binding::BoundExport<void (*)()> VbLoad{::zk::binding::zkpictFile, "VbLoad"};
}  // namespace libzkpict
