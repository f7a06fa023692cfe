/*
 * Holds the one replay request shared by the dialog and the commands, and turns position codes
 * into frame numbers. Frames count back from 0, the newest, into negative numbers.
 * SequenceFrameRange uses SequenceCodeToFrame for both ends.
 */
#include "transfer/replay/replay_request.h"

#include <algorithm>

namespace zk {

ReplayRequest& replayRequest() {
  static ReplayRequest request;
  return request;
}

// Everything is ticked, from the last position to the first, with the current frame as mode.
void SequenceResetRequest() { replayRequest() = {true, true, true, kCodeLast, kCodeFirst, kReplayCurrent}; }

// A failed query gives frame 0. The codes for last and plain numbers need no query.
int16_t SequenceCodeToFrame(int16_t code, const ReplayQuery& query) {
  int16_t count = 0;
  int16_t current = 0;
  const auto ask = [&] { return query(count, current) == kLinkOk; };
  int32_t frame = code;
  switch (code) {
    case kCodeFirst:
      if (!ask() || count < 0) return 0;
      // With a count of 10 the oldest frame is 1 - 10 = -9, provided kReplayFrames is not smaller.
      frame = 1 - std::min<int32_t>(count, kReplayFrames);
      break;
    case kCodePrevious:
      if (!ask()) return 0;
      frame = current - 1;
      break;
    case kCodeCurrent:
      if (!ask()) return 0;
      frame = current;
      break;
    case kCodeNext:
      if (!ask()) return 0;
      frame = current + 1;
      break;
    case kCodeLast:
      return 0;
    default:
      break;
  }
  // Stepping on from frame 0 gives 1, which is brought back to 0.
  if (frame > 0) return 0;
  return static_cast<int16_t>(std::max<int32_t>(frame, kOldestReplayFrame));
}

FrameRange SequenceFrameRange(bool replayModel, int16_t mode, int16_t from, int16_t to,
                              const ReplayQuery& query) {
  if (!replayModel) return {};
  switch (mode) {
    case kReplayAll:
      return {SequenceCodeToFrame(kCodeLast, query), SequenceCodeToFrame(kCodeFirst, query)};
    case kReplayRange:
      // Current to current means no replay range, so the empty one is returned without a query.
      if (from == kCodeCurrent && to == kCodeCurrent) return {};
      return {SequenceCodeToFrame(from, query), SequenceCodeToFrame(to, query)};
    default:
      return {};
  }
}

// Modes other than all and range count as 0 frames, whatever the range holds.
int16_t SequenceFrameCount(int16_t mode, const FrameRange& range) {
  return mode == kReplayAll || mode == kReplayRange ? range.frames() : int16_t{0};
}

}  // namespace zk
