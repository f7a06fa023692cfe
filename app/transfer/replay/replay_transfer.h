// The replay transfer: each frame of a request selected on the instrument
// in turn ("RP n") and its chosen items fetched, the screens into the pages
// of one screen window and the waveforms into the records of one waveform
// window. The instrument is held for the transfer; when this command held
// it, it runs again afterwards, however the transfer ends.
#pragma once

#include "transfer/replay/replay_request.h"

namespace zk {

void RpDispRps(const ReplayRequest& request);

}  // namespace zk
