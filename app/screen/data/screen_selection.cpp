/*
 * Keeps the remembered requests in one function-local static, built on first use, and clears or
 * resets them in place.
 */
#include "screen/data/screen_selection.h"

namespace zk {

ScreenRequests& screenSelection() {
  static ScreenRequests selection{};
  return selection;
}

int16_t ScrClearRequests(ScreenRequests& requests) {
  requests.fill(ScreenRequest{});
  return kScreenRegisters;
}

void ScrResetSelection() {
  ScreenRequests& s = screenSelection();
  ScrClearRequests(s);
  s[0] = {true, kPositionLast, kPositionFirst, kScreenModeOwn};
}

}  // namespace zk
