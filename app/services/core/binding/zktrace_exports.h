// The exports of zktrace that the program calls, bound on first call.
#pragma once

#include "services/core/binding/libraries.h"
#include "zktrace.h"

#define ZKTRACE_BIND(fn) ZK_BIND_EXPORT(::zk::binding::zktraceFile, fn)

namespace libzktrace {
inline ::zk::binding::BoundExport<void (*)()> VbLoad{::zk::binding::zktraceFile, "VbLoad"};
}  // namespace libzktrace
