// The end of an exchange that a disconnect cuts into. At the program's
// ending, when the instrument keeps a transfer from returning, the
// disconnect runs inside a wait of that command operation, whose own code
// cannot go on until the disconnect is over. The
// disconnect ends that exchange in its place before it sends anything: the
// rest of a command text on its way (an upload) is sent, the answer still
// owed is waited for and dropped, so that the commands that follow (what
// the transfer owes, link/connect/instrument_debts.h) are heard and
// answered as commands. Once the link has closed, the cut operation finds it not
// connected when it goes on.
#pragma once

#include <cstdint>

#include "link/comm/link_state.h"

namespace zk {

// The instrument answered (it may have refused): it hears commands.
bool InstrAnswered(LinkError e);
// Ends the running exchange in its place, when one runs, and drops an
// answer a time-out gave up on. Each wait for the instrument to begin an
// answer lasts at most `limitMs`. False when the instrument is taken as not
// answering: the answer the cut exchange waited for did not begin in time,
// or the rest of its text could not be sent.
bool InstrEndCutExchange(int32_t limitMs);
// The ending has waited for the running operation as long as it waits for
// a silent instrument, and the line stayed quiet: the disconnect that
// follows takes the instrument as answering only when an answer shows
// within kAnswerQuietMs.
void InstrEndingWaitedOut();
// Once the link has closed: the cut operation, when it goes on, finds the
// link not connected, without waiting for anything more.
void InstrFailCutExchange();

}  // namespace zk
