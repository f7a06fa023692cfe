#include "link/comm/ending.h"

#include "link/comm/comm_layer.h"
#include "link/comm/link_state.h"
#include "link/wait/line_wait.h"

namespace zk {

void InstrAskToEnd() {
  LinkState& s = linkState();
  s.endingAsked = true;
  // A wait armed with a longer class before the ending is held to the
  // short one from now on (CommTimerArm holds every later one).
  if (CommTimerRunning() && CommTimerLeftMs() > s.shortTimeout) CommTimerArm(s.shortTimeout);
  LinkWakeWaits();
}

bool InstrEndAsked() { return linkState().endingAsked; }

void InstrGiveUp() {
  LinkState& s = linkState();
  if (s.givenUp) return;
  s.givenUp = true;
  // Every wait of the link ends once an error is coming; this one is.
  LinkWakeWaits();
}

bool InstrGivenUp() { return linkState().givenUp; }

void InstrEndCalledOff() {
  LinkState& s = linkState();
  s.endingAsked = false;
  s.givenUp = false;
}

}  // namespace zk
