// The replay commands (the Replay item and tool button, View > Replay
// Screen) and the replay transfer offered to the screen and waveform
// fetches, whose selection dialogs can ask for replay frames.
#pragma once

namespace zk {

// The Replay dialog, then the transfer of what it chose.
void SequenceReplayCommand();
// The stepping dialog on the active window.
void SequenceViewReplayCommand();
// Puts the commands in place and the transfer behind the fetches' hooks.
void ReplayInstall();

}  // namespace zk
