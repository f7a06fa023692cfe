// Which screens a transfer fetches: one request per screen register, 0 the
// actual screen and n stored screen n. Only the actual screen's entry
// carries replay frames: its mode and the position codes of the first and
// last frame (1 first, 2 previous, 3 current, 4 next, 5 last, or a frame
// number 0 to -99). The selection dialogs write the remembered selection;
// the fetch reads it.
#pragma once

#include <array>
#include <cstdint>

namespace zk {

inline constexpr int16_t kScreenRegisters = 21;

// Request modes.
inline constexpr int16_t kScreenModeOwn = 0;          // the register's own screen
inline constexpr int16_t kScreenModeAllReplay = 1;    // every replay frame
inline constexpr int16_t kScreenModeReplayRange = 2;  // replay frames from ... to

// Position codes of replay frames.
inline constexpr int16_t kPositionFirst = 1;
inline constexpr int16_t kPositionLast = 5;

struct ScreenRequest {
  bool chosen = false;
  int16_t from = 0;
  int16_t to = 0;
  int16_t mode = kScreenModeOwn;

  bool operator==(const ScreenRequest&) const = default;
};

using ScreenRequests = std::array<ScreenRequest, kScreenRegisters>;

// The remembered selection, for the whole run.
ScreenRequests& screenSelection();

// Every field of every entry to 0; returns the number of entries.
int16_t ScrClearRequests(ScreenRequests& requests);
// After a model change: only the actual screen, and for a replay the newest
// to the oldest frame.
void ScrResetSelection();

}  // namespace zk
