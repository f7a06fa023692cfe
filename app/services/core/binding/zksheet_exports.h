// The exports of zksheet that the program calls, bound on first call.
#pragma once

#include "services/core/binding/libraries.h"
#include "zksheet.h"

#define ZKSHEET_BIND(fn) ZK_BIND_EXPORT(::zk::binding::zksheetFile, fn)

namespace libzksheet {
inline ::zk::binding::BoundExport<void (*)()> VbLoad{::zk::binding::zksheetFile, "VbLoad"};
}  // namespace libzksheet
