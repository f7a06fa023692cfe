// The spectrum documents join the program here.
#pragma once

namespace zk {

// Registers the spectrum kind, Tools > Spectrum, the spectra's following of
// their waveform traces, and the settings section "Spectrum" (its defaults
// reset first).
void SpectrumInstall();

}  // namespace zk
