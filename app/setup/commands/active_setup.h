// What fetching and sending share: telling a link error, and putting back
// the active setup the instrument had before a command overwrote it.
#pragma once

#include "link/comm/link_state.h"
#include "services/core/general/bytes.h"

namespace zk {

void SetReportLinkError(LinkError e);
// With `keep`, the active setup read before a command overwrites it, and
// owed back from then on (InstrumentDebts::activeSetup); false (told, the
// progress bar stopped) when it could not be read and the command must not
// go on.
bool SetSaveActive(bool keep);
// The active setup read otherwise (as memory 0 of a fetch), owed back once a
// memory's is recalled in its place.
void SetOweActive(const ByteArray& saved);
// The setup owed programmed back into the active setup, a failure told;
// nothing when none is owed (a disconnect paid it, or a lost line forgave
// it).
void SetProgramBack();

}  // namespace zk
