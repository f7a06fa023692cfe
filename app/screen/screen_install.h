// The screen documents join the program: their kind, their commands, the
// automation's "Screen" worker, the settings section "Screen" and the reset
// of the screen selection when a model is identified.
#pragma once

namespace zk {

void ScreenInstall();

}  // namespace zk
