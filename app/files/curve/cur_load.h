// Waveform and spectrum windows made from the curves of a curve file or of a
// curve section of a container.
#pragma once

#include <QString>
#include <cstdint>

#include "zkbase.h"

namespace zk {

class FileUnreadWindow;

// How far the curves of a file were read. The windows of the curves read
// before a failure stand in every case.
enum class CurveLoad {
  kAllRead,
  // Every curve was read, but one or more held more points than a curve
  // takes and were left out (their traces empty); the user was told once.
  kPointsLeftOut,
  // A curve's reader failed, or a curve is of no kind the library knows,
  // and the user was told; its window closed. The file counts as opened.
  kReaderStopped,
  // The file did not open or its directory lists no curve, a curve's kind
  // could not be asked or is none the program reads, or no window could be
  // made for it (said in each case).
  kFailed,
};

// Opens a curve file of its own: how far its curves were read.
CurveLoad CurLoadFile(const QString& path);
// Reads every curve of the open file into new windows. `path` names the
// file in messages; `windowsBefore` windows of it were read before these
// curves (a container's earlier sections). A window whose curves cannot be
// read whole closes without a question: the user never saw it. With
// `unread`, a failure without a message of its own is noted there instead
// of told (see CurReportError).
CurveLoad CurLoadCurves(ZkFile& file, const QString& path, int windowsBefore = 0,
                        FileUnreadWindow* unread = nullptr);
// 100 per curve (none for a file without a directory, whose load says
// so); -1 after a failure, which is reported when `report`
// (a container's estimate leaves that to the section's load, which meets
// the same failure).
int32_t CurCurveWork(ZkFile& file, const QString& path, bool report = true);

}  // namespace zk
