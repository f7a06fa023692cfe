// The spectrum window's own commands: Options > Scale (and a double click on
// the graph) and Options > Color. Their dialogs join through the hooks,
// which say that the dialog is not in this build until one is installed.
#pragma once

#include <cstdint>
#include <functional>

namespace zk::spectrum {

struct SpectrumDialogHooks {
  // FmSpScale for window w, modal.
  std::function<void(int16_t w)> scaleDialog;
  // FmSpColor for the active spectrum window, modal.
  std::function<void()> colourDialog;
};
SpectrumDialogHooks& spectrumDialogHooks();

// The scale dialog for the active spectrum window while its spectrum (or the
// status 17 or 19) lets the user set scales; else the message of its status.
void FftCmdScaleDialog();
void DialogShowSpColor();

}  // namespace zk::spectrum
