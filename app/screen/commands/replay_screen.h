// The screen of each replay frame into one screen window: the first frame
// makes the window, every later one adds its page (page = frame + 99).
#pragma once

#include <cstdint>

namespace zk {

struct ReplayScreens {
  int16_t window = 0;  // the window made by the first frame, 0 before
  uint32_t serial = 0;
};

// Fetches the actual screen of the frame selected on the instrument into
// `screens`' window. False ends the replay: the screen did not come or did
// not convert (told; the window keeps the frames it has), or no window
// could be had. `waveformWindow` (0 none) is linked to a new window.
bool ScrReplayFrame(ReplayScreens& screens, int16_t frame, bool severalFrames, int16_t waveformWindow);

}  // namespace zk
