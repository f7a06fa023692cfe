/*
 * Makes a spectrum window from the active window, with the busy state set around the work.
 */
#include "spectrum/commands/tools_spectrum.h"

#include "services/ui/status/ready_state.h"
#include "spectrum/document/spectrum_window.h"
#include "windows/table/window_table.h"

namespace zk::spectrum {

void DialogToolsSpectrum() {
  StatSetBusy();
  FftNewWindow(WindowActiveGet());
  StatSetReady();
}

}  // namespace zk::spectrum
