// The exports of zksheet that the program calls, bound on first call.
#pragma once

#include "services/core/binding/libraries.h"
#include "zksheet.h"

// Declares the zksheet functions as objects in namespace libzksheet, each tied to zksheetFile, so
// that a caller writes libzksheet:: before the function's name. The macro supplies the library, so
// an entry names just its function. Nothing undefines the macro, so it stays visible to whatever
// includes this header.
#define ZKSHEET_BIND(fn) ZK_BIND_EXPORT(::zk::binding::zksheetFile, fn)

namespace libzksheet {
// Spelled out with its type, no arguments and no result, and with its export name as a string,
// where the other entries go through the macro. As an inline variable it is one object, however
// many source files include the header.
inline ::zk::binding::BoundExport<void (*)()> VbLoad{::zk::binding::zksheetFile, "VbLoad"};
ZKSHEET_BIND(ZksFileOpen)
ZKSHEET_BIND(ZksFileCreate)
ZKSHEET_BIND(ZksEofCreate)
ZKSHEET_BIND(ZksFileClose)
ZKSHEET_BIND(ZksSectCreate)
ZKSHEET_BIND(ZksSectSeek)
ZKSHEET_BIND(ZksSectType)
ZKSHEET_BIND(ZksSvProducer)
ZKSHEET_BIND(ZksSvInstrument)
ZKSHEET_BIND(ZksRdInstrument)
ZKSHEET_BIND(ZksSvSource)
ZKSHEET_BIND(ZksRdSource)
ZKSHEET_BIND(ZksSvDateTime)
ZKSHEET_BIND(ZksRdDateTime)
ZKSHEET_BIND(ZksSvCaption)
ZKSHEET_BIND(ZksRdCaption)
ZKSHEET_BIND(ZksSvColors)
ZKSHEET_BIND(ZksRdColors)
ZKSHEET_BIND(ZksSvWinPos)
ZKSHEET_BIND(ZksRdWinPos)
ZKSHEET_BIND(ZksSvDescrOn)
ZKSHEET_BIND(ZksRdDescrOn)
ZKSHEET_BIND(ZksSvDbOn)
ZKSHEET_BIND(ZksRdDbOn)
ZKSHEET_BIND(ZksSvWindowState)
ZKSHEET_BIND(ZksRdWindowState)
ZKSHEET_BIND(ZksSvRgIdAct)
ZKSHEET_BIND(ZksRdRgIdAct)
ZKSHEET_BIND(ZksSvRpLink)
ZKSHEET_BIND(ZksRdRpLink)
ZKSHEET_BIND(ZksSvDescription)
ZKSHEET_BIND(ZksRdDescription)
ZKSHEET_BIND(ZksSvSetup)
ZKSHEET_BIND(ZksRdSetup)
ZKSHEET_BIND(ZksRdImgHeight)
}  // namespace libzksheet
