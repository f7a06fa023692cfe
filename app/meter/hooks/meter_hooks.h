// What the meter readings call in the parts of the program built above
// them: whether a script's command runs, the repeated transfer's kind and
// stop, its question before many readings go into one window, and the
// clipboard. The defaults act as if nothing were above; the wiring installs
// the real ones.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace zk {

struct MeterHooks {
  // A script's command runs: the M4x readings are placed and their values
  // kept plain, as a script reads them.
  std::function<bool()> scriptCommandRunning = [] { return false; };
  // The meter kind with single-transfer values, and the end of the transfer.
  std::function<void()> selectSingleTransfer = [] {};
  std::function<void()> stopTransfer = [] {};
  // With more readings chosen than one window takes, asks whether to go on
  // with one window each; false keeps the selection open.
  std::function<bool(int32_t selected)> confirmMany = [](int32_t) { return true; };
  std::function<void(const QString& text)> setClipboardText;
};
MeterHooks& meterHooks();

}  // namespace zk
