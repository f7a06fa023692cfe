// How a spectrum window is born: from the active trace of a waveform window
// (Tools > Spectrum), or by a document file reader that fills the records
// itself. Both go through the window layer's one protocol, which chooses the
// slot (asking before it takes over the oldest of 15 spectrum windows),
// shows, marks and tiles.
#pragma once

#include <cstdint>
#include <functional>

#include "windows/lifecycle/window_layout.h"
#include "zksignal.h"

namespace zk::spectrum {

struct SpOpen {
  // The trace the spectrum is made from; 0 for none (a file's spectrum).
  int16_t sourceTrace = 0;
  WindowGeometry geometry{};
  // Puts the document into the window's records (set up from the defaults
  // by then); false ends the open.
  std::function<bool(int16_t w)> fill;
  // A document read from a file, in the window state it was saved with.
  bool fromFile = false;
  int16_t state = kStateNormal;
  // The caller shows the window (OpenDocument::shownByLoader).
  bool shownByLoader = false;
};

// The new window's number, 0 when none could be had (the user has been told)
// or a step failed (reported as "SpWinGet" and the window closed).
int16_t SpWinGet(const SpOpen& open);

// A spectrum window made from the active trace of waveform window w,
// computed and shown; its status message when the calculation failed.
// Nothing for any other window, nor without an active trace.
int16_t FftNewWindow(int16_t w);

}  // namespace zk::spectrum
