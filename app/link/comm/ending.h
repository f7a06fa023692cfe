// What the program's ending asks of the link. From the moment it is asked,
// the running transfer stops at its next safe point (between inputs,
// memories, readings, screens, and before the next block of a screen
// handed out on request) and pays what it owes as it returns; the
// instrument has the short class to answer each wait. One that stays
// silent that long is given up, and so is one whose reply still keeps
// coming ten seconds after that: the running wait is cancelled, the
// transfer returns without sending anything more, and the disconnect sends
// nothing either.
#pragma once

namespace zk {

void InstrAskToEnd();
bool InstrEndAsked();
// Ends the running wait and sends the instrument nothing more.
void InstrGiveUp();
bool InstrGivenUp();
// The ending was called off (the user refused the close's question): the
// link works as before it.
void InstrEndCalledOff();

}  // namespace zk
