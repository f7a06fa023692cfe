// Tools > Spectrum and its tool button.
#pragma once

namespace zk::spectrum {

// A spectrum window from the active window's active trace, while busy.
void DialogToolsSpectrum();

}  // namespace zk::spectrum
