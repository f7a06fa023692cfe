// The waveform module joins the program here: its kind, the workers of its
// menu commands, tool buttons and automation command, its settings section
// "Waveform", and the reset of its source selection when a model is
// identified. app/main/wiring.cpp calls it once at start-up.
#pragma once

namespace zk {

void WaveformInstall();

}  // namespace zk
