// The enable rules of the waveform commands: fetching, sending, the traces'
// copy, deletion and choice, one curve and the Y scales. Part of
// WaveformInstall; apart so that tests of the menus can have the rules
// without the rest.
#pragma once

namespace zk {

void WaveformRulesInstall();

}  // namespace zk
