// The exports of zkpict that the program calls, bound on first call.
#pragma once

#include "services/core/binding/libraries.h"
#include "zkpict.h"

#define ZKPICT_BIND(fn) ZK_BIND_EXPORT(::zk::binding::zkpictFile, fn)

namespace libzkpict {
inline ::zk::binding::BoundExport<void (*)()> VbLoad{::zk::binding::zkpictFile, "VbLoad"};
// Screen conversion of the instrument link
ZKPICT_BIND(ImgEpsonExtract)
ZKPICT_BIND(ImgEpsBwToZk)
ZKPICT_BIND(ImgEpsBgwToZk)
ZKPICT_BIND(ImgCompToZk)
ZKPICT_BIND(ImgPngToZk)
ZKPICT_BIND(ImgRleToZk)
// Screen windows and picture files
ZKPICT_BIND(ImgZkToDC)
ZKPICT_BIND(ImgGetColors)
ZKPICT_BIND(ImgChangeColor)
ZKPICT_BIND(ImgGetFileInfo)
ZKPICT_BIND(ImgDcToPcx)
ZKPICT_BIND(ImgPcxToMem)
ZKPICT_BIND(ImgMemToDc)
ZKPICT_BIND(ImgHPGLtoMeta)
ZKPICT_BIND(ImgHPGLtoFile)
}  // namespace libzkpict
