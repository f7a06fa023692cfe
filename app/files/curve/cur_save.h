// Waveform and spectrum windows written as curves: into a curve section of
// a container (an empty path) or into a curve file of their own.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "windows/lists/window_list.h"
#include "zkbase.h"

namespace zk {

// True when every window was written; their modified flags are cleared as
// each is written. The writer of a file of its own runs its own progress.
bool CurSaveWindows(ZkFile& file, const QString& path, const WindowList& list);
// The writing work of the windows: 24 + 76 per trace, 100 per spectrum.
int32_t CurSaveWork(const WindowList& list);
int16_t CurSaveCurveCount(const WindowList& list);
// Every distinct colour of the windows, in order of first appearance.
std::vector<int32_t> CurColourList(const WindowList& list);

}  // namespace zk
