// The exports of zkbase that the program calls, bound on first call.
#pragma once

#include "binding/libraries.h"
#include "zkbase.h"

#define ZKBASE_BIND(fn) ZK_BIND_EXPORT(::zk::binding::zkbaseFile, fn)

namespace libzkbase {
inline ::zk::binding::BoundExport<void (*)()> VbLoad{::zk::binding::zkbaseFile, "VbLoad"};
ZKBASE_BIND(BtoCstr)
ZKBASE_BIND(CtoBstr)
ZKBASE_BIND(CtoBstrLen)
ZKBASE_BIND(CstrFree)
ZKBASE_BIND(SysStrByteLen)
ZKBASE_BIND(SysStrFree)
ZKBASE_BIND(GenVbStrToGlobal)
ZKBASE_BIND(GenGlobalToVbStr)
ZKBASE_BIND(MemAlloc)
ZKBASE_BIND(MemReAlloc)
ZKBASE_BIND(MemSize)
ZKBASE_BIND(MemLock)
ZKBASE_BIND(MemUnlock)
ZKBASE_BIND(MemFree)
ZKBASE_BIND(GenElemsAlloc)
ZKBASE_BIND(GenElemsAllocDbl)
ZKBASE_BIND(GenElemsFree)
ZKBASE_BIND(GenElemsLock)
ZKBASE_BIND(GenElemsUnlock)
ZKBASE_BIND(GenElemsCopy)
ZKBASE_BIND(GenElemsLongGet)
ZKBASE_BIND(GenElemsLongSet)
ZKBASE_BIND(GenElemsDblGet)
ZKBASE_BIND(GenElemsDblSet)
// Serial port
ZKBASE_BIND(GenComOpen)
ZKBASE_BIND(GenComClose)
ZKBASE_BIND(GenComSettingsSet)
ZKBASE_BIND(GenComInput)
ZKBASE_BIND(GenComInBufferCount)
ZKBASE_BIND(GenComInFlush)
ZKBASE_BIND(GenComOutput)
ZKBASE_BIND(GenComOutBufferCount)
ZKBASE_BIND(GenComOutFlush)
ZKBASE_BIND(GenComTrigger)
// Serial port: platform stand-ins
ZKBASE_BIND(ComPortOverride)
ZKBASE_BIND(ComPortList)
ZKBASE_BIND(ComOpenError)
// Instrument numbers
// Dates and times
// File object
// Reading-log stream
// Save As dialog
ZKBASE_BIND(GenFileSaveDlg)
ZKBASE_BIND(GenSaveDlgSetProvider)
// Small utilities
}  // namespace libzkbase
