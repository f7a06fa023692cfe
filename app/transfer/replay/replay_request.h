// What a replay fetches from the instrument's replay memory: the screen
// and waveforms A and B of each frame in a run of frames. Frames are
// numbered 0 (the newest) down to -99; the run is given by position codes
// (1 first, 2 previous, 3 current, 4 next, 5 last) or frame numbers.
#pragma once

#include <cstdint>
#include <functional>

#include "link/comm/link_state.h"

namespace zk {

inline constexpr int16_t kReplayCurrent = 0;  // the current frame only
inline constexpr int16_t kReplayAll = 1;      // every frame, newest first
inline constexpr int16_t kReplayRange = 2;    // from the from code to the to code

inline constexpr int16_t kCodeFirst = 1;
inline constexpr int16_t kCodePrevious = 2;
inline constexpr int16_t kCodeCurrent = 3;
inline constexpr int16_t kCodeNext = 4;
inline constexpr int16_t kCodeLast = 5;

// Frames a replay memory holds at most; the oldest is -99.
inline constexpr int16_t kReplayFrames = 100;
inline constexpr int16_t kOldestReplayFrame = 1 - kReplayFrames;

struct ReplayRequest {
  bool screen = false;
  bool inputA = false;
  bool inputB = false;
  int16_t from = 0;
  int16_t to = 0;
  int16_t mode = kReplayCurrent;
};

// The request the Replay dialog shows and writes, for the whole run.
ReplayRequest& replayRequest();
// After a model is applied: everything chosen, from the last (newest) to
// the first (oldest) frame, the current frame only.
void SequenceResetRequest();

// The instrument's replay state ("RP"): the number of frames and the
// current one.
using ReplayQuery = std::function<LinkError(int16_t& count, int16_t& current)>;

// The frame a code names; 0 when the instrument cannot tell, when the
// frame would be above 0 (newer than the newest) or its count is negative.
// Older frames than the oldest stay at the oldest, so a frame always names
// a page and a record slot.
int16_t SequenceCodeToFrame(int16_t code, const ReplayQuery& query);

struct FrameRange {
  int16_t first = 0;
  int16_t last = 0;
  // Frames from first to last, both counted.
  int16_t frames() const { return static_cast<int16_t>((first > last ? first - last : last - first) + 1); }
};
// The frames of a request, fetched from first to last; one frame, 0, for an
// instrument without replay memory and for the current-frame mode.
FrameRange SequenceFrameRange(bool replayModel, int16_t mode, int16_t from, int16_t to,
                              const ReplayQuery& query);
// The number of frames of a request of mode 1 or 2; 0 for other modes.
int16_t SequenceFrameCount(int16_t mode, const FrameRange& range);

}  // namespace zk
