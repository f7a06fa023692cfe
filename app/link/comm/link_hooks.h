// What the link calls that other parts of the program provide. The defaults
// are neutral, or the link's own minimal form where the link must still
// work until the full one lands: connecting opens the port at the rate
// given and marks the link connected (the identify and the rate search
// replace it), disconnecting closes the port.
#pragma once

#include <cstdint>
#include <functional>

namespace zk {

struct LinkHooks {
  // Whether the program is ready for a command; the reconnect question waits
  // until it is.
  std::function<bool()> projIsReady;
  // The interactive connect (port, rate in/out, report failures) and the
  // disconnect (set the instrument back to its first rate first).
  std::function<void(int16_t port, int32_t& baud, bool report)> connect;
  std::function<void(bool restore)> disconnect;
  // The size the progress bar expects for a block of a waveform source with
  // this flag; negative when unknown (no correction).
  std::function<int32_t(int16_t source, int16_t flag)> expectedBlockSize = [](int16_t, int16_t) {
    return -1;
  };
  // One slice of an interval delay (at most a minute), with the event loop
  // running; and the plain sleep of the wait for the next clock second.
  std::function<void(int32_t ms)> intervalSlice;
  std::function<void(int32_t ms)> sleepMs;
};
LinkHooks& linkHooks();

}  // namespace zk
