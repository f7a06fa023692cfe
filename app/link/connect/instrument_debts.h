// Paying back what the program changed on the instrument
// (InstrumentDebts, link/comm/link_state.h). The transfers record each debt
// as they make the change and pay it as they end; the disconnect pays
// whatever is still owed, in the order that undoes the changes, before the
// port closes.
#pragma once

#include <cstdint>

namespace zk {

// The screen's blocks stopped, the user's own setup put back, the
// instrument let run, the rate it was found at set back: each that is
// owed, with `timeout`. An instrument that leaves one unanswered, or that
// the ending gave up, is sent nothing more (false); each debt is cleared
// once tried.
bool InstrPayDebts(int32_t timeout);
// A lost line: nothing owed can be paid any more.
void InstrForgiveDebts();

}  // namespace zk
