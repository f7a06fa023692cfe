// WvWinGet: the one way a producer of waveform documents (the fetch, the
// replay reader, the meter trends, the file readers) gets its window. The
// window layer chooses the slot (an existing window to overwrite, a new one,
// or the oldest after asking); this sets up its WvWindow and first trace and
// loads its form.
#pragma once

#include <cstdint>
#include <span>

#include "zksignal.h"

namespace zk {

// Producer modes.
inline constexpr int16_t kWinGetFetch = 0;

// The window number, 0 on failure (the window layer has told why; a failure
// here is reported under "WvWinGet" and the window closed). `overwrite` asks
// for a window to overwrite and says whether one was; `target` is the window
// to try first; `sources` the sources of its traces in order.
int16_t WvWinGet(int16_t mode, const WindowGeometry& geometry, bool& overwrite, int16_t target,
                 std::span<const int16_t> sources);

}  // namespace zk
