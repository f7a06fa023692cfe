// The state of a logging run, alive from its start to its end, and the marks
// it leaves on the trend windows: quiet (no "Drawing" status while levels
// arrive) and hold (the Y centre is not moved automatically).
#pragma once

#include <array>
#include <cstdint>

#include "windows/table/window_table.h"

namespace zk {

// The most levels one trend trace holds; more start a new window.
inline constexpr int32_t kTrendMaxLevels = 16777216;
inline constexpr int16_t kLogWindowNumbers = kWindowCount;

struct LoggingState {
  // The windows are being set up: no per-update status, trial points hidden.
  bool startPhase = false;
  // The first real update: day number for the records, steady clock for the
  // elapsed time that counts missed intervals.
  double startTime = 0;
  int64_t startSteadyMs = 0;
  int16_t maxFractionDigits = 0;
  // Lowered by tests so that the cap is reached without 64 MiB per trace.
  int32_t maxLevels = kTrendMaxLevels;
  // The user was told that the log cannot be written.
  bool writeFailureTold = false;
  std::array<bool, kLogWindowNumbers + 1> quiet{};
  std::array<bool, kLogWindowNumbers + 1> hold{};
};
LoggingState& loggingState();

bool MetIsLogWindowNumber(int16_t w);

}  // namespace zk
