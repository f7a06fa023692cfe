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
// Instrument numbers
ZKBASE_BIND(GenBinStrToSingle)
ZKBASE_BIND(GenBinStrToUlong)
ZKBASE_BIND(GenBinStrToUint)
ZKBASE_BIND(GenBinStrToByte)
ZKBASE_BIND(GetUnsigned1Byte)
ZKBASE_BIND(GetSigned1Byte)
ZKBASE_BIND(GetUnsigned2Byte)
ZKBASE_BIND(GetSigned2Byte)
ZKBASE_BIND(GetUnsigned4Byte)
ZKBASE_BIND(GetFloatString)
ZKBASE_BIND(GetDouble)
ZKBASE_BIND(GetDigits)
ZKBASE_BIND(SetUnsigned1Byte)
ZKBASE_BIND(SetUnsigned2Byte)
ZKBASE_BIND(GenDataFormat)
// Dates and times
ZKBASE_BIND(CDTTD)
ZKBASE_BIND(GenStrToDate)
ZKBASE_BIND(GenStrToDateC)
ZKBASE_BIND(GenPngStrToDateC)
ZKBASE_BIND(GenDateShortDate)
ZKBASE_BIND(GenDateLongTime)
ZKBASE_BIND(GenDate_HHMMSS)
ZKBASE_BIND(GenDate_YYYYMMDD)
// File object
ZKBASE_BIND(ZkOpen)
ZKBASE_BIND(ZkClose)
ZKBASE_BIND(ZkSeek)
ZKBASE_BIND(ZkSeekFile)
ZKBASE_BIND(ZkTell)
ZKBASE_BIND(ZkTellFile)
ZKBASE_BIND(ZkReadBytes)
ZKBASE_BIND(ZkWriteBytes)
ZKBASE_BIND(ReadBytes)
ZKBASE_BIND(WriteBytes)
ZKBASE_BIND(ReadOneByteInt)
ZKBASE_BIND(ReadTwoByteInt)
ZKBASE_BIND(WriteOneByteInt)
// Reading-log stream
ZKBASE_BIND(ZkrOpen)
ZKBASE_BIND(ZkrCreate)
ZKBASE_BIND(ZkrGetC)
ZKBASE_BIND(ZkrGetL)
ZKBASE_BIND(ZkrPutC)
ZKBASE_BIND(ZkrPutL)
ZKBASE_BIND(ZkrFlush)
ZKBASE_BIND(ZkrClose)
// Save As dialog
// Small utilities
}  // namespace libzkbase
