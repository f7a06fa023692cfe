// What the meter readings call in the parts of the program built above
// them: whether a script's command runs, the repeated transfer (its kind,
// settings, start, wait between updates, count and stop) and the Stop
// command, the question before many readings go into one window, and the
// clipboard. The defaults act as if nothing were above: a logging run makes
// one update; the wiring installs the real ones.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "services/core/settings/ini_transfer.h"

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

  // Logging: the meter kind's settings of the transfer dialog made current,
  // and those current settings (the interval is raised in them when one
  // update takes longer).
  std::function<void()> selectLoggingTransfer = [] {};
  std::function<settings::TransferKeys&()> transferSettings = []() -> settings::TransferKeys& {
    static settings::TransferKeys single;
    return single;
  };
  std::function<void(int16_t itemsPerUpdate)> startTransfer = [](int16_t) {};
  // Counts the update, waits for the next and says whether it is due.
  std::function<bool()> waitNext = [] { return false; };
  // The Stop command: 0 idle, 1 offered, 2 asked for. Offering it, and the
  // count of updates a logging window holds, are announced
  // (core/events/program_events.h).
  std::function<int16_t()> stopState = [] { return int16_t{0}; };
};
MeterHooks& meterHooks();

}  // namespace zk
