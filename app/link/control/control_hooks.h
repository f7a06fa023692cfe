// What the control panel and the remote-control panels ask of others, so
// that tests can script it: the setup-memory dialog, which the setup
// documents provide (the default chooses nothing), and the instrument's
// present screen as a picture.
#pragma once

#include <QImage>
#include <QSize>
#include <cstdint>
#include <functional>

#include "link/control/remote_screen.h"
#include "services/ui/dialogs/dialog_stack.h"

namespace zk {

// Setup-memory actions of the control panel.
inline constexpr int16_t kSetupRecall = 0;
inline constexpr int16_t kSetupSave = 1;

struct ControlHooks {
  // The setup-memory dialog for a recall or a save; `memory` is the number
  // it starts on and, accepted, the one chosen. Returns the dialog result.
  std::function<int16_t(int16_t action, int16_t& memory)> chooseSetupMemory = [](int16_t, int16_t&) {
    return kDialogCancelled;
  };
  // Fetches the instrument's present screen and draws it to `size`; false
  // when it could not be had (the panel keeps the picture it shows).
  std::function<bool(QSize size, QImage& picture)> fetchScreen = CntrlFetchScreen;
};
ControlHooks& controlHooks();

}  // namespace zk
