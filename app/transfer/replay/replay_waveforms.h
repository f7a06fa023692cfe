// The waveforms of a replay: the sources of waveform A and B (each followed,
// on a model with replay memory, by a slot that the first frame may fill
// with the additional, reference or extra trace of that input), read frame
// by frame into one waveform window, one record per frame in each trace.
#pragma once

#include <cstdint>
#include <vector>

#include "services/core/instrument/instrument_model.h"

namespace zk {

class ReplayWaveforms {
 public:
  ReplayWaveforms(bool inputA, bool inputB, InstrumentModel model, int16_t frames);
  ~ReplayWaveforms();
  ReplayWaveforms(const ReplayWaveforms&) = delete;
  ReplayWaveforms& operator=(const ReplayWaveforms&) = delete;

  bool any() const;
  // The sources of the slots in order, -1 for an empty one.
  std::vector<int16_t> sources() const;
  // Expected bytes of one frame's waveforms, for the progress bar.
  int32_t expectedBytes() const;
  // Reads the slots' sources in the frame the instrument shows; false ends
  // the replay (told), as does a replay in which nothing could be read.
  bool read(int16_t frame, bool firstFrame);
  // This frame's records into the window (made by the first frame); false
  // ends the replay.
  bool fill(int16_t frame, bool firstFrame);
  // The window, 0 before the first frame made it or once it is gone.
  int16_t window() const;

 private:
  struct Slot {
    int16_t source = -1;
    uint32_t block = 0;
  };
  void grow(std::size_t after, int16_t source);

  std::vector<Slot> slots_;
  InstrumentModel model_;
  int16_t frames_;
  bool anyRead_ = false;
  int16_t window_ = 0;
  uint32_t serial_ = 0;
};

}  // namespace zk
