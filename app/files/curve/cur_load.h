// Waveform and spectrum windows made from the curves of a curve file or of a
// curve section of a container.
#pragma once

#include <QString>
#include <cstdint>

#include "zkbase.h"

namespace zk {

// Opens a curve file of its own: the result of CurLoadCurves, 0 when
// nothing was read.
int16_t CurLoadFile(const QString& path);
// Reads every curve of the open file into new windows: -1 all read; 0 when
// a curve's kind could not be asked or no window could be made; else the
// failing reader's code after its message (that window closed, the earlier
// ones kept). `path` names the file in messages.
int16_t CurLoadCurves(ZkFile& file, const QString& path);
// 100 per curve; -1 after a failure, which is reported when `report`
// (a container's estimate leaves that to the section's load, which meets
// the same failure).
int32_t CurCurveWork(ZkFile& file, const QString& path, bool report = true);

}  // namespace zk
