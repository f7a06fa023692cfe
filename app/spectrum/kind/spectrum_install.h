// The spectrum documents join the program here.
#pragma once

namespace zk {

// Resets the spectrum defaults and registers the settings section "Spectrum".
void SpectrumInstall();

}  // namespace zk
