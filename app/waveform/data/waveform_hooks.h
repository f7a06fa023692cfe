// What the waveform documents ask of the modules above them: the spectrum
// windows made from a trace (recomputed when the trace is fetched again,
// detached when it goes) and the readings log of the meter trends. Neutral
// until those modules install theirs.
#pragma once

#include <cstdint>
#include <functional>

namespace zk {

struct WaveformHooks {
  // The spectra made from trace t lose their source.
  std::function<void(int16_t t)> detachSpectra = [](int16_t) {};
  // The spectra made from trace t are computed again and redrawn.
  std::function<void(int16_t t)> recalcSpectra = [](int16_t) {};
  // The readings log and its table are cleared (at start).
  std::function<void()> resetReadingsLog = [] {};
};
WaveformHooks& waveformHooks();

}  // namespace zk
