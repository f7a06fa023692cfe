// Options > Scale of a spectrum window (and a double click on its graph).
// The scale dialog joins through the hook, which says that the dialog is not
// in this build until one is installed.
#pragma once

#include <cstdint>
#include <functional>

namespace zk::spectrum {

struct SpectrumDialogHooks {
  // FmSpScale for window w, modal.
  std::function<void(int16_t w)> scaleDialog;
};
SpectrumDialogHooks& spectrumDialogHooks();

// The scale dialog for the active spectrum window while its spectrum (or the
// status 17 or 19) lets the user set scales; else the message of its status.
void FftCmdScaleDialog();

}  // namespace zk::spectrum
