// When the tool bar's tips come and go. The main window's tips timer ticks
// every 50 ms and each tick tells which tip the pointer rests on (0: none).
// Resting on a button shows its tip after ten ticks; moving to another button
// shows that one at once; after leaving the buttons, a return within nine
// ticks shows the tip at once, a later one waits the ten ticks again. A tip
// stays until the pointer leaves its button.
#pragma once

#include <cstdint>

namespace zk {

struct TipState {
  int32_t shownTipId = 0;  // text id of the tip on screen; 0 none
  int16_t tipCounter = 0;  // ticks of hovering
};

// Ticks of hovering before a tip shows.
inline constexpr int16_t kTipDelayTicks = 10;

struct TipStep {
  bool hide = false;
  bool show = false;  // the tip of the found id
};

// One tick with the tip text id the pointer rests on (0: none).
TipStep TipAdvance(TipState& state, int32_t found);

}  // namespace zk
