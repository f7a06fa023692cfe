// WvWinGet: the one way a producer of waveform documents (the fetch, the
// replay reader, the meter trends, the file readers) gets its window. It
// opens through the window layer's protocol: the layer chooses the slot (an
// existing window to overwrite, a new one, or the oldest after asking), this
// sets up its WvWindow and first trace and loads its form, the producer's
// fill puts the document in, and the window is shown.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "zksignal.h"

namespace zk {

// Producer modes.
inline constexpr int16_t kWinGetFetch = 0;

struct WvWinFill {
  // Puts the document into the window (its first trace is ready); false
  // closes the window and answers 0. It runs after `overwrite` says whether
  // the window was overwritten.
  std::function<bool(int16_t w)> fill;
  // A fetched document is modified; a copy of another window's trace or a
  // file's document is not.
  bool markModified = true;
  // The caller shows the window once it has read the rest of it
  // (OpenDocument::shownByLoader).
  bool shownByLoader = false;
  // Only the target may be overwritten, no other window that fits.
  bool targetOnly = false;
};

// The window number, 0 on failure (the window layer has told why; a failure
// here is reported under "WvWinGet" and the window closed). `overwrite` asks
// for a window to overwrite and says whether one was; `target` is the window
// to try first; `sources` the sources of its traces in order. The window
// number is re-checked after every step that runs the event loop.
int16_t WvWinGet(int16_t mode, const WindowGeometry& geometry, bool& overwrite, int16_t target,
                 std::span<const int16_t> sources, const WvWinFill& fill = {});

}  // namespace zk
