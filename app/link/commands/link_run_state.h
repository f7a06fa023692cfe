// What the instrument commands keep between operations for the whole run.
#pragma once

#include "services/core/general/bytes.h"

namespace zk {

struct LinkRunState {
  // A replay frame was selected ("RP " and a frame); the waveform sizes the
  // progress bar expects change with it. Not cleared during the run.
  bool replaySelected = false;
  // The setup the mode query read last ("QS"); the M4x meter ranges read it.
  ByteArray actualSetup;
};

LinkRunState& linkRunState();

}  // namespace zk
