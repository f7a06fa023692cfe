/*
 * Puts the spectrum defaults in place before registering the settings section that reads and
 * writes them.
 */
#include "spectrum/kind/spectrum_install.h"

#include "services/core/settings/ini_sections.h"
#include "spectrum/data/spectrum_defaults.h"

namespace zk {

void SpectrumInstall() {
  spectrum::FftResetDefaults();
  settings::IniRegisterSection("Spectrum", spectrum::FftIniRead, spectrum::FftIniWrite);
}

}  // namespace zk
