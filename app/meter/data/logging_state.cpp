/*
 * Keeps one logging state, created on the first call, for all callers.
 */
#include "meter/data/logging_state.h"

namespace zk {

LoggingState& loggingState() {
  static LoggingState state;
  return state;
}

bool MetIsLogWindowNumber(int16_t w) { return w >= 1 && w <= kLogWindowNumbers; }

}  // namespace zk
