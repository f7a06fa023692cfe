// Supervision of the line while the program runs: line events become a
// pending line error that ends the running exchange; a break, or a device
// that vanished, drops the link, and once the program is ready the user is
// asked once whether to connect again.
#pragma once

#include <cstdint>

#include "zktexts.h"

namespace zk {

inline constexpr TextId kTextReconnect = 12810;

// The idle tick's look at the line; guarded against re-entry.
void CommPollLineErrors();
// Closes the link after a lost line (not while connecting).
void CommDropLink();
// Asks whether to connect again after a lost line, once the program is ready.
void InstrOfferReconnect();
// The line was lost: the link dropped and the question to connect again is
// still to come, or the outcome of the last exchange is the lost line.
bool CommLineLost();
// Shows the error of a failed operation, unless the line was lost (told by
// the reconnect question) or the link closed under it.
void InstrReportLinkError();
// The text id of a line event: none for a break, else by event.
TextId CommEventTextId(int16_t event);

}  // namespace zk
