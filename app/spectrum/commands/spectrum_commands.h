// The spectrum window's own commands: Options > Scale (and a double click on
// the graph) and Options > Color. Their dialogs, which sit above the
// commands, join through the hooks; SpectrumInstall installs them.
#pragma once

#include <cstdint>
#include <functional>

namespace zk::spectrum {

struct SpectrumDialogHooks {
  // FmSpScale for window w, modal.
  std::function<void(int16_t w)> scaleDialog = [](int16_t) {};
  // FmSpColor for the active spectrum window, modal.
  std::function<void()> colourDialog = [] {};
};
SpectrumDialogHooks& spectrumDialogHooks();

// The scale dialog for the active spectrum window while its spectrum (or the
// status 17 or 19) lets the user set scales; else the message of its status.
void FftCmdScaleDialog();
void DialogShowSpColor();

}  // namespace zk::spectrum
