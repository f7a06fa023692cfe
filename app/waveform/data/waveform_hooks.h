// What the waveform documents ask of the modules above them: the readings
// panel of the meter trends. Neutral until the meter installs its own. A
// trace that changes or goes, and the reset of the defaults, are announced
// (core/events/program_events.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace zk {

class PictureBox;

struct WaveformHooks {
  // The readings panel of a window that logs readings: placed in the right
  // column from the layout's vertical cursor (moved below it), and drawn.
  std::function<void(PictureBox& box, int16_t w, int32_t& cursor, bool atStart)> placeReadingsPanel =
      [](PictureBox&, int16_t, int32_t&, bool) {};
  std::function<void(PictureBox& box, int16_t w)> drawReadingsPanel = [](PictureBox&, int16_t) {};
  // A readings window's data block widens the value columns of places 1 and
  // 3 (entries 0 and 2) so that the logged values align with its own.
  std::function<void(PictureBox& box, std::array<int32_t, 4>& integer, std::array<int32_t, 4>& fraction)>
      alignValueColumns = [](PictureBox&, std::array<int32_t, 4>&, std::array<int32_t, 4>&) {};
};
WaveformHooks& waveformHooks();

}  // namespace zk
