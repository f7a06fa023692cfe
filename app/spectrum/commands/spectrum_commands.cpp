#include "spectrum/commands/spectrum_commands.h"

#include "services/core/texts/lang.h"
#include "services/core/texts/lang_text_ids.h"
#include "services/ui/msgbox/message_box.h"
#include "spectrum/data/spectrum_store.h"
#include "windows/table/window_table.h"

namespace zk::spectrum {
namespace {

void notInThisBuild() { MsgShowWarning(LangNotAvailable(lang_text::kPartSpectra), 0); }

}  // namespace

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
      if (spectrumDialogHooks().scaleDialog)
        spectrumDialogHooks().scaleDialog(w);
      else
        notInThisBuild();
      return;
    default:
      MsgShowErrorCode(data->status);
  }
}

void DialogShowSpColor() {
  if (spectrumDialogHooks().colourDialog)
    spectrumDialogHooks().colourDialog();
  else
    notInThisBuild();
}

}  // namespace zk::spectrum
