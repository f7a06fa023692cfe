// The exports of zktrace that the program calls, bound on first call.
#pragma once

#include "services/core/binding/libraries.h"
#include "zktrace.h"

#define ZKTRACE_BIND(fn) ZK_BIND_EXPORT(::zk::binding::zktraceFile, fn)

namespace libzktrace {
inline ::zk::binding::BoundExport<void (*)()> VbLoad{::zk::binding::zktraceFile, "VbLoad"};
ZKTRACE_BIND(CurFileOpen)
ZKTRACE_BIND(CurFileCreate)
ZKTRACE_BIND(CurFileClose)
ZKTRACE_BIND(CurCurveCount)
ZKTRACE_BIND(CurCurveType)
ZKTRACE_BIND(CurLastInWin)
ZKTRACE_BIND(CurRdWinPos)
ZKTRACE_BIND(CurRdSp)
ZKTRACE_BIND(CurWrSp)
ZKTRACE_BIND(CurRdWv)
ZKTRACE_BIND(CurWrWv)
}  // namespace libzktrace
