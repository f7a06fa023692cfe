/*
 * Starts the scale and colour dialogs through one shared set of hooks, whose empty bodies let a
 * command run harmlessly until the real dialogs are installed. The scale command first checks the
 * status of the active window's spectrum.
 */
#include "spectrum/commands/spectrum_commands.h"

#include "services/ui/msgbox/message_box.h"
#include "spectrum/data/spectrum_store.h"
#include "windows/table/window_table.h"

namespace zk::spectrum {

SpectrumDialogHooks& spectrumDialogHooks() {
  static SpectrumDialogHooks hooks;
  return hooks;
}

void FftCmdScaleDialog() {
  const int16_t w = WindowActiveGet();
  const SpData* data = SpDataOf(w);
  if (data == nullptr) return;
  switch (data->status) {
    case SP_STATUS_VALID:
    case SP_STATUS_TOO_FEW_PERIODS:
    case SP_STATUS_TOO_MANY_PERIODS:
      spectrumDialogHooks().scaleDialog(w);
      return;
    default:
      MsgShowErrorCode(data->status);
  }
}

void DialogShowSpColor() { spectrumDialogHooks().colourDialog(); }

}  // namespace zk::spectrum
