// One update's reading of waveform sources into one window: each selected
// source fetched (with the additional and extra traces the instrument
// announces), decoded into the newest slot of a trace, the window found or
// made (WvWinGet), shown and drawn.
#pragma once

#include <cstdint>

#include "waveform/commands/source_selection.h"

namespace zk {

struct ReadRequest {
  bool overwrite = false;
  // The window to try first (one this transfer filled), written back.
  int16_t target = 0;
  // Only `target` may be overwritten, no other window that fits.
  bool targetOnly = false;
  // Message 13500 for the first source the instrument refuses.
  bool warn = false;
  // Running over the list of memories: no warnings.
  bool memoryList = false;
};

// The window filled (> 0), 0 when nothing was read, -1 when the transfer
// must stop (not connected, a link error told, a reply that did not decode).
// A source the instrument refuses is skipped; an older model's source is
// then taken out of `selection`.
int16_t WavReadSources(WvSelection& selection, ReadRequest& request);

}  // namespace zk
