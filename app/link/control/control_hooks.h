// What the control panel and the remote-control panels ask of the rest of the
// program: the instrument commands they run, the setup-memory dialog and the
// instrument's present screen as a picture. The defaults send nothing and
// show nothing; the wiring installs the real ones.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>

#include "comm/link_state.h"
#include "dialogs/dialog_stack.h"

namespace zk {

// Setup-memory actions of the control panel.
inline constexpr int16_t kSetupRecall = 0;
inline constexpr int16_t kSetupSave = 1;

struct ControlHooks {
  // Each brackets its own exchange and returns its LinkError.
  std::function<LinkError()> armTrigger = [] { return kLinkOk; };
  std::function<LinkError()> autoset = [] { return kLinkOk; };
  std::function<LinkError()> defaultSetup = [] { return kLinkOk; };
  std::function<LinkError(int16_t mode)> setMode = [](int16_t) { return kLinkOk; };
  // `memory` counts from 1.
  std::function<LinkError(int16_t memory)> recallSetup = [](int16_t) { return kLinkOk; };
  std::function<LinkError(int16_t memory)> saveSetup = [](int16_t) { return kLinkOk; };
  // The name of an operating mode, as the instrument calls it.
  std::function<QString(int16_t mode)> modeText = [](int16_t) { return QString(); };
  // The setup-memory dialog for a recall or a save; `memory` is the number
  // it starts on and, accepted, the one chosen. Returns the dialog result.
  std::function<int16_t(int16_t action, int16_t& memory)> chooseSetupMemory = [](int16_t, int16_t&) {
    return kDialogCancelled;
  };
  // Fetches the instrument's present screen and draws it to `size`; false
  // when it could not be had (the panel keeps the picture it shows).
  std::function<bool(QSize size, QImage& picture)> fetchScreen = [](QSize, QImage&) { return false; };
};
ControlHooks& controlHooks();

}  // namespace zk
