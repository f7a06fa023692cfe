// The link installs itself: connecting and disconnecting, the connect
// dialog and the control panels, the model for the texts, the Instrument
// section of the settings, the block sizes the progress bar expects and the
// texts of line events.
#pragma once

namespace zk {

void LinkInstall();

}  // namespace zk
