#include "main/tips/tip_state.h"

namespace zk {
namespace {

// The counter after a tip went: it runs down through the ticks in which a
// return still shows a tip at once.
constexpr int16_t kAfterTip = 20;
// Below this, leaving the buttons starts the wait over.
constexpr int16_t kGraceEnd = 12;

}  // namespace

TipStep TipAdvance(TipState& state, int32_t found) {
  TipStep step;
  if (found != state.shownTipId && state.shownTipId != 0) {
    state.tipCounter = kAfterTip;
    step.hide = true;
    state.shownTipId = 0;
  }
  if (found != 0) {
    if (state.tipCounter > kTipDelayTicks) state.tipCounter = kTipDelayTicks - 1;
    if (state.tipCounter < kTipDelayTicks) {
      ++state.tipCounter;
      if (state.tipCounter == kTipDelayTicks) {
        state.shownTipId = found;
        step.show = true;
      }
    }
  } else {
    state.tipCounter = state.tipCounter < kGraceEnd ? int16_t{0} : static_cast<int16_t>(state.tipCounter - 1);
  }
  return step;
}

}  // namespace zk
