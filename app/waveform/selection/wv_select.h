// The input selection dialog of the connected model's family before a
// waveform fetch from the menu: FmWvSelM41 for the M4x, FmWvSelP5x for the
// first-generation P5x, FmWvSelR3x for the new generation; other models read
// the remembered selection as it stands.
#pragma once

namespace zk {

// True when the selection was written (or no dialog is shown), false for
// Cancel, which leaves the selection as it was. `multiple`: a repeated
// transfer asks, which reads live inputs only.
bool WavShowSelectDialog(bool multiple);

}  // namespace zk
