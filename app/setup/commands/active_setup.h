// What fetching and sending share: telling a link error, and putting back
// the active setup the instrument had before a command overwrote it.
#pragma once

#include "link/comm/link_state.h"
#include "services/core/general/bytes.h"

namespace zk {

void SetReportLinkError(LinkError e);
// With `keep`, the active setup read into `saved` before a command
// overwrites it; false (told, the progress bar stopped) when it could not
// be read and the command must not go on.
bool SetSaveActive(bool keep, ByteArray& saved);
// The saved setup programmed into the active setup, a failure told.
void SetProgramBack(const ByteArray& saved);

}  // namespace zk
